"""What a benchmark needs before it starts. Each missing piece stops it on
one line that says what to install or build, instead of a traceback."""
import importlib
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def _stop(text):
    sys.exit(f"{pathlib.Path(sys.argv[0]).name}: {text}")


def module(name, package):
    """Imports `name`, or stops naming the Debian package that provides it."""
    try:
        return importlib.import_module(name)
    except ImportError:
        _stop(f"{name.partition('.')[0]} is missing for {sys.executable}: install Debian's {package} (apt-get install {package})")


def built(build, *patterns):
    """Stops unless the build folder holds a file for every pattern (relative
    to it, globs allowed); names the first one missing."""
    for pattern in patterns:
        if not any(build.glob(pattern)):
            folder = "" if build.resolve() == ROOT / "build" else f" {build}"
            _stop(f"nothing built in {build} ({pattern} is missing): build first with ./scripts/setup{folder}")
