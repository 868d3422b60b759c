"""Where the build puts the modules and the stand-in engines."""
import os
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = pathlib.Path(os.environ.get("PYTLV_BUILD", ROOT / "build"))
MODULES = BUILD / "modules"
STANDIN = BUILD / "standin"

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
