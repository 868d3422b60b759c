"""Test-side handle on the stand-in engine.

The stand-in records every entry call as the engine saw it, once asked to
(its log is off when it loads), and lets a test choose what an entry returns
or writes. It is opened by its full path, which the loader matches with the
copy a module already bound, so both share one call log.
"""
import ctypes
import importlib
import json
import struct

from paths import CURRENT_BUILDS, EARLIER_BUILDS, STANDIN


class Standin:
    def __init__(self, library="OrvWin32", entry_set="current"):
        path = STANDIN / entry_set / f"lib{library}.so"
        self.lib = ctypes.CDLL(str(path))
        self.lib.standin_log.restype = ctypes.c_int32
        self.lib.standin_log.argtypes = [ctypes.c_char_p, ctypes.c_int32]
        self.lib.standin_set_result.argtypes = [ctypes.c_char_p, ctypes.c_double]
        self.lib.standin_set_write.argtypes = [ctypes.c_char_p, ctypes.c_int32, ctypes.c_char_p, ctypes.c_int32]
        self.lib.standin_set_logging.argtypes = [ctypes.c_int32]
        self.set_logging(True)

    def set_logging(self, on):
        """Whether entry calls are recorded from now on (a reset keeps this)."""
        self.lib.standin_set_logging(1 if on else 0)

    def reset(self):
        """Forget the log and every override; the network starts afresh."""
        self.lib.standin_reset()

    def calls(self, entry=None):
        """The calls so far, each {"entry", "args", "lens"}; optionally of one entry."""
        need = self.lib.standin_log(None, 0)
        buf = ctypes.create_string_buffer(need)
        self.lib.standin_log(buf, need)
        log = json.loads(buf.value.decode("ascii"))
        return [c for c in log if entry is None or c["entry"] == entry]

    def entries(self):
        return [c["entry"] for c in self.calls()]

    def set_result(self, entry, value):
        """What `entry` returns from now on (converted to its result type)."""
        self.lib.standin_set_result(entry.encode(), float(value))

    def set_write(self, entry, arg, data):
        """Bytes that `entry` writes through argument `arg` (0-based) instead of
        its own answer; cut to the width or size it is given. Empty bytes make
        it leave that argument untouched."""
        self.lib.standin_set_write(entry.encode(), arg, data, len(data))

    # helpers for typed writes
    def write_i32(self, entry, arg, value):
        self.set_write(entry, arg, struct.pack("<i", value))

    def write_f32(self, entry, arg, value):
        self.set_write(entry, arg, struct.pack("<f", value))

    def write_f64(self, entry, arg, value):
        self.set_write(entry, arg, struct.pack("<d", value))


def load(module_name, library=None, entry_set=None):
    """Import a build and the stand-in it is bound to."""
    mod = importlib.import_module(module_name)
    if entry_set is None:
        entry_set = "older" if module_name in EARLIER_BUILDS else "current"
    engine = Standin(library or CURRENT_BUILDS.get(module_name, "OrvWin32"), entry_set)
    engine.reset()
    return mod, engine


def fresh(module_name):
    """A build and its stand-in as a test starts: clean log, no overrides,
    `vers_tlvdll` back at 0."""
    mod, engine = load(module_name)
    mod.pytlvsim.vers_tlvdll = 0
    return mod, engine
