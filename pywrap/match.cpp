// Argument matching for the calls that the row's fast matching does not
// take: keywords built at run time, and everything irregular, which goes to
// the interpreter's own parser so that callers get its messages.
#include "call.hpp"

namespace pywrap {

namespace {

// The interpreter's parser on the call, its keyword names as given or
// (`plain`) as plain str objects of the same characters. The parser's format
// and keyword list stay the source of its messages: this is where a call
// that neither matching takes ends up.
[[gnu::cold]] [[gnu::noinline]] bool parse(const Prepared& p, PyObject* const* args, Py_ssize_t n,
                                           PyObject* kwnames, PyObject** o, bool plain) {
    PyRef tuple(PyTuple_New(n));
    if (!tuple) return false;
    for (Py_ssize_t k = 0; k < n; ++k) {
        Py_INCREF(args[k]);
        PyTuple_SET_ITEM(tuple.get(), k, args[k]);
    }
    PyRef dict;
    if (kwnames) {
        dict.reset(PyDict_New());
        if (!dict) return false;
        for (Py_ssize_t k = 0; k < PyTuple_GET_SIZE(kwnames); ++k) {
            PyObject* name = PyTuple_GET_ITEM(kwnames, k);
            PyRef copy(plain ? PyUnicode_FromObject(name) : nullptr);
            if ((plain && !copy) || PyDict_SetItem(dict.get(), plain ? copy.get() : name, args[n + k]) < 0)
                return false;
        }
    }
    for (std::size_t k = 0; k < kMaxSlots; ++k) o[k] = nullptr;
    static_assert(kMaxSlots == 12, "the parser call below passes one address per slot");
    return PyArg_ParseTupleAndKeywords(tuple.get(), dict.get(), p.format.c_str(), const_cast<char**>(p.keywords.data()),
                                       &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10],
                                       &o[11]) != 0;
}

// Whether every object the parser handed back is one of the caller's own
// arguments, which outlive the call. Only the pointers are compared: an
// object that is not one of them may be gone already.
bool callers_own(const Prepared& p, PyObject* const* args, Py_ssize_t n, PyObject* kwnames, PyObject* const* o) {
    const Py_ssize_t total = n + (kwnames ? PyTuple_GET_SIZE(kwnames) : 0);
    for (int k = 0; k < p.sig.nargs; ++k) {
        bool found = o[k] == nullptr;
        for (Py_ssize_t j = 0; j < total && !found; ++j) found = o[k] == args[j];
        if (!found) return false;
    }
    return true;
}

// The argument position a keyword names, or -1: by pointer first, then by
// value. Names built at run time (`f(**d)` with a computed key) are equal
// but not the same object. Only an exact str is compared by value here: a
// subclass may define its own equality and hash, which only the
// interpreter's parser applies as it should.
int keyword_position(const Prepared& p, PyObject* name) {
    int k = interned_position(p, p.sig.nargs, name);
    if (k >= 0 || !PyUnicode_CheckExact(name)) return k;
    for (k = 0; k < p.sig.nargs; ++k)
        if (PyUnicode_Compare(name, p.names[k]) == 0) return k;
    return -1;
}

}  // namespace

bool match_arguments(const Prepared& p, PyObject* const* args, Py_ssize_t n, PyObject* kwnames, PyObject** o) {
    if (place_arguments(args, n, kwnames, o, p.sig.nargs, p.sig.required,
                        [&p](PyObject* name) { return keyword_position(p, name); }))
        return true;
    // The parser runs the __hash__ and __eq__ of keywords of a str subclass,
    // and such code can reach the parser's dictionary and put in a value
    // that only the dictionary holds (and so dies with it, or with the next
    // change), while the parser hands back borrowed pointers. Where it did,
    // the same call is parsed again with plain names, which run no code of
    // the caller's, so that every object the call converts is the caller's.
    if (!run_caller_code([&] { return parse(p, args, n, kwnames, o, false); })) return false;
    return callers_own(p, args, n, kwnames, o) || parse(p, args, n, kwnames, o, true);
}

}  // namespace pywrap
