"""Where the build puts the modules and the stand-in engines."""
import os
import pathlib
import sysconfig

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = pathlib.Path(os.environ.get("PYTLV_BUILD", ROOT / "build"))
MODULES = BUILD / "modules"
STANDIN = BUILD / "standin"
# Preloaded to make C++ allocations fail on request (tests/support).
FAIL_ALLOC = BUILD / "tests" / "libfail_alloc.so"
# Loaded to have the process linger at exit after the interpreter has
# finalised (tests/support).
LINGER = BUILD / "tests" / "liblinger.so"
# The sanitizer job's build: instrumented modules, an uninstrumented
# interpreter with the sanitizer runtime preloaded.
SANITIZED = os.environ.get("PYTLV_SANITIZE") == "1"

# Builds that run the current code, with the engine library each binds.
CURRENT_BUILDS = {
    "_pytlvsim2021": "OrvWin32",
    "_pytlv_th2021": "OrvWin32",
    "_pytlvsim": "Talvena_SIM",
    "_pytlv_th": "Talvena_SIM",
    "_pytlvsim2020": "OrvWin32",
    "_pytlvsim2018b": "OrvWin32",
    "_pytlvsim2018": "OrvWin32",
    "_pytlv_th2018": "OrvWin32",
    "_pytlvsim2017b": "OrvWin32",
    "_pytlvsim2017": "OrvWin32",
}

# Builds for the older engines: all bind OrvWin32 with the older entry set.
# Their stand-in has the same library name as the current one, so their
# tests run in a process of their own.
EARLIER_BUILDS = {
    "_pytlvsim2016b": "2016b",
    "_pytlv_th2016b": "2016b",
    "_pytlvsim2016a": "2016a",
    "_pytlv_th2016": "2016",
    "_pytlvsim2015": "2015",
    "_pytlv_th2015": "2015",
    "_pytlvsim2014": "2014",
}


def missing_build():
    """The first file of the build that the suites load and that is not
    there, or None when the build is complete enough to test."""
    needed = [STANDIN / entry_set / f"lib{library}.so"
              for entry_set in ("current", "older") for library in ("OrvWin32", "Talvena_SIM")]
    suffix = sysconfig.get_config_var("EXT_SUFFIX")
    needed += [MODULES / f"{module}{suffix}" for module in ("_pytlvutl", *CURRENT_BUILDS, *EARLIER_BUILDS)]
    needed += [FAIL_ALLOC, LINGER]
    return next((path for path in needed if not path.exists()), None)
