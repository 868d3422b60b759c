// Every text a user of the modules can see: conversion messages, check
// texts, the reasons under them, docstrings, the parser's format, and what
// the module set-up shows. Scripts match on these texts, so they are kept
// byte-identical; each is built here, from the row, and nowhere else.
#ifndef PYWRAP_TEXTS_HPP
#define PYWRAP_TEXTS_HPP

#include <cstddef>
#include <cstdint>
#include <string>

#include "python.hpp"
#include "routine.hpp"

namespace pywrap {

struct Prepared;

namespace texts {

// A text built on a failure path: a fixed place on the stack, never the heap,
// so that building it cannot fail or throw. A C++ exception in flight there
// would meet the interpreter's own unwinding of a thread it ends at exit
// (terminating the process) and skip closing the recursion guard. Every
// message fits with room to spare; a longer one would be cut.
class Message {
public:
    Message() noexcept { text_[0] = '\0'; }
    Message& operator<<(const char* s) noexcept;
    Message& operator<<(char c) noexcept;
    Message& operator<<(std::int64_t v) noexcept;
    const char* c_str() const noexcept { return text_; }
    std::size_t size() const noexcept { return size_; }

private:
    char text_[480];
    std::size_t size_ = 0;
};

// ---- conversion messages, by kind of argument ("<ordinal> argument" or
// "<ordinal> keyword" as the signature places it; "hidden" for outputs)
Message number(const Prepared& p, int slot) noexcept;  // to the slot's type: int, float or double
Message character(const Prepared& p, int slot) noexcept;
Message array(const Prepared& p, int slot) noexcept;
// The module exception's text when check `c` fails for `value`: the rule
// with the names, where the size argument stands, then the value.
Message check_failed(const Prepared& p, const Check& c, std::int32_t value) noexcept;
// An output array with an extent of 0 or less.
Message undefined_dimensions(const npy_intp* dims, int rank) noexcept;
// The diagnostic line printed to standard error when an array breaks the
// dimension rule; `want` < 0 when its extent is free.
void print_dimension_mismatch(const Prepared& p, int slot, npy_intp want, PyArrayObject* a) noexcept;

// ---- reasons: the pending exception that a conversion message replaces
// or keeps the type of
extern const char kOutsideInt32[];
extern const char kArrayValueOutsideType[];
extern const char kArrayTooLongForSize[];
extern const char kTextTooLong[];
extern const char kArrayNotContiguous[];
extern const char kArrayOfReferences[];
// Where a conversion recursed too deep (after "maximum recursion depth exceeded")
extern const char kWhileConverting[];
// Where the caller's own code recursed too deep, as a builtin says it
extern const char kWhileCallingCode[];
// RecursionError as the interpreter words it, `where` one of the two above
void set_recursion_exceeded(const char* where);

// ---- routines
std::string routine_doc(const Routine& r);      // __doc__ as stored
std::string shown_doc(const std::string& doc);  // __doc__ as a routine object shows it
std::string parser_format(const char* module, const Routine& r);
extern const char kRoutineTypeName[];
PyObject* routine_repr(const char* module, const Routine& r);

// ---- modules
// `variables`: the module variables' names, comma-separated; empty for none.
std::string module_doc(const char* module, const Routine* routines, std::size_t count, const std::string& variables);
std::string error_name(const char* module);
extern const char kVersion[];
extern const char kNumpyFailed[];
void set_numpy_missing(const char* module);

// ---- module variables (the object `pytlvsim`)
extern const char kVariablesName[];
PyObject* variables_repr(const std::string& names);
// An attribute name that is not a str, as the interpreter words it; null.
PyObject* set_name_not_text(PyObject* name);
void set_no_variable(PyObject* name);  // `name` is a str
void set_variable_not_deletable(const char* name);
void set_variable_constant(const char* name);
void set_variable_outside_int32(const char* name);

}  // namespace texts
}  // namespace pywrap

#endif
