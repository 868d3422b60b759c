// Every text a user can see, built from the row (see texts.hpp). Messages
// are built only on failure paths.
#include "texts.hpp"

#include <cstdint>
#include <cstdio>
#include <string>

#include "prepared.hpp"

namespace pywrap::texts {

namespace {

// ---------------------------------------------------------------- positions

const char* ordinal_suffix(int n) {
    // Only 1, 2 and 3 get their own suffix; every other n, including 0 and anything above 3, takes
    // "th".
    switch (n) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

// ---------------------------------------------------------------- docstrings

char type_letter(Elem e) {
    // Maps an element type to the one-letter code shown in docstrings; any element type not listed
    // here shows as '?'.
    switch (e) {
    case Elem::I32: return 'i';
    case Elem::F32: return 'f';
    case Elem::F64: return 'd';
    case Elem::I8: return 'b';
    case Elem::Char: return 'S';
    default: return '?';
    }
}

// Each dimension is either named by the slot that sizes it (dim[k].slot >= 0) or given as its
// fixed extent. For example, a rank-2 slot whose first extent comes from slot "n" and whose second
// is fixed at 3 gives "(n,3)".
std::string bounds(const Routine& r, const Slot& s) {
    std::string b = "(";
    for (int k = 0; k < s.rank; ++k) {
        if (k) b += ",";
        b += s.dim[k].slot >= 0 ? std::string(r.slots[s.dim[k].slot].name) : std::to_string(s.dim[k].fixed);
    }
    return b + ")";
}

// Precondition: s.measures >= 0. Both callers check this before calling. The result names the
// measured slot, e.g. "len(a)".
std::string measured_default(const Routine& r, const Slot& s) {
    return std::string("len(") + r.slots[s.measures].name + ")";
}

// Real and Double read the same to the user, as "input float". A Size that is optional and
// measures another slot gets its default on a second, indented line.
std::string input_type(const Routine& r, const Slot& s) {
    switch (s.kind) {
    case Kind::Real:
    case Kind::Double: return "input float";
    case Kind::Text: return "input string(len=-1)";
    case Kind::InArray:
        return std::string("input rank-1 array('") + type_letter(s.elem) + "') with bounds " + bounds(r, s);
    case Kind::Size:
        if (s.optional && s.measures >= 0) return "input int, optional\n    Default: " + measured_default(r, s);
        return "input int";
    default: return "input int";
    }
}

// Only result slots reach this. Scalars other than F32 and F64 read as "int".
std::string result_type(const Routine& r, const Slot& s) {
    switch (s.kind) {
    case Kind::Buffer: return "string(len=" + std::to_string(s.width) + ")";
    case Kind::OutArray:
        return "rank-" + std::to_string(s.rank) + " array('" + type_letter(s.elem) + "') with bounds " + bounds(r, s);
    default: return s.elem == Elem::F32 || s.elem == Elem::F64 ? "float" : "int";
    }
}

// The slots of arguments [from, to) of the signature.
struct Span {
    // Half-open: from is included and to is not, so {k, k} names no argument.
    int from, to;
};

// Names are joined by bare commas with no spaces. A span {0,2} over arguments a and b gives "a,b".
std::string names(const Routine& r, const Signature& g, Span span) {
    std::string out;
    for (int k = span.from; k < span.to; ++k)
        out += (out.empty() ? "" : ",") + std::string(r.slots[g.arg_slot[k]].name);
    return out;
}

// Result names are listed in slot order, which is also the order of the returned tuple.
std::string results(const Routine& r) {
    std::string out;
    for (int i = 0; i < r.nslots; ++i)
        if (r.slots[i].is_result()) out += (out.empty() ? "" : ",") + std::string(r.slots[i].name);
    return out;
}

// With no results the signature starts at the routine name; otherwise it is prefixed, e.g. "x,y =
// ".
std::string head(const Routine& r) {
    std::string res = results(r);
    return res.empty() ? std::string() : res + " = ";
}

// An empty group is left out entirely. Otherwise the heading is underlined with as many '-' as it
// has characters, and each line in `lines` already starts with its own "\n".
void group(std::string& doc, const char* heading, const std::string& lines) {
    if (lines.empty()) return;
    doc += std::string("\n\n") + heading + "\n" + std::string(std::char_traits<char>::length(heading), '-') + lines;
}

std::string input_lines(const Routine& r, const Signature& g, Span span) {
    std::string lines;
    for (int k = span.from; k < span.to; ++k) {
        const Slot& s = r.slots[g.arg_slot[k]];
        lines += "\n" + std::string(s.name) + " : " + input_type(r, s);
    }
    return lines;
}

std::string result_lines(const Routine& r) {
    std::string lines;
    for (int i = 0; i < r.nslots; ++i)
        if (r.slots[i].is_result()) lines += "\n" + std::string(r.slots[i].name) + " : " + result_type(r, r.slots[i]);
    return lines;
}

// Builds the routine's line in the module docstring. Optional text shows "=''", an optional
// measured size shows "=len(x)", and any other optional argument shows a bare "=". Example: a
// required, s text, n measuring a gives "  r = f(a,s='',n=len(a))".
std::string module_doc_line(const Routine& r) {
    const Signature g = signature_of(r);
    std::string args;
    for (int k = 0; k < g.nargs; ++k) {
        const Slot& s = r.slots[g.arg_slot[k]];
        if (k) args += ",";
        args += s.name;
        if (g.is_required(k)) continue;
        if (s.kind == Kind::Text) args += "=''";
        else if (s.kind == Kind::Size && s.measures >= 0) args += "=" + measured_default(r, s);
        else args += "=";
    }
    return "  " + head(r) + r.name + "(" + args + ")";
}

// Keeps the format and the single %s argument together for the module-variable errors below.
void set_named_error(PyObject* type, const char* format, const char* name) { PyErr_Format(type, format, name); }

}  // namespace

// ---------------------------------------------------------------- conversion messages

Message& Message::operator<<(const char* s) noexcept {
    while (*s && size_ + 1 < sizeof text_) text_[size_++] = *s++;
    // Copying stops one byte short of the buffer so the terminator always fits. Anything past that
    // is dropped silently, and so is every later append.
    text_[size_] = '\0';
    return *this;
}

Message& Message::operator<<(char c) noexcept {
    // The char goes through the string path so that the same length cut applies to it.
    const char s[2] = {c, '\0'};
    return *this << s;
}

Message& Message::operator<<(std::int64_t v) noexcept {
    // 24 bytes hold any signed 64-bit value in decimal (at most 20 characters with the sign) plus
    // the terminator.
    char digits[24];
    std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(v));
    return *this << digits;
}

namespace {

// "1st argument" / "2nd keyword"
Message& position(Message& m, const Prepared& p, int slot) noexcept {
    // The ordinal comes from the signature. Optional slots are worded as keywords, so an optional
    // slot with ordinal 2 gives "2nd keyword".
    int n = p.sig.ordinal[slot];
    return m << std::int64_t{n} << ordinal_suffix(n) << (p.row->slots[slot].optional ? " keyword" : " argument");
}

// "1st argument" for an input, "hidden" for an output the call makes
Message& place(Message& m, const Prepared& p, int slot) noexcept {
    // Only input slots have a position in the signature; every other slot is called "hidden".
    return p.row->slots[slot].is_input() ? position(m, p, slot) : m << "hidden";
}

// Writes "module.routine", with no parentheses.
Message& qualified(Message& m, const Prepared& p) noexcept { return m << p.ctx->module << '.' << p.row->name; }

}  // namespace

// Real gives "float", Double gives "double" and every other kind gives "int". Example: "mod.f()
// 1st argument (n) can't be converted to int".
Message number(const Prepared& p, int slot) noexcept {
    const Kind kind = p.row->slots[slot].kind;
    const char* type = kind == Kind::Real ? "float" : kind == Kind::Double ? "double" : "int";
    Message m;
    qualified(m, p) << "() ";
    position(m, p, slot) << " (" << p.row->slots[slot].name << ") can't be converted to " << type;
    return m;
}

Message character(const Prepared& p, int slot) noexcept {
    Message m;
    // The name is quoted with a backtick and an apostrophe, e.g. "... 1st argument `s' of mod.f to
    // C string".
    place(m << "string_from_pyobj failed in converting ", p, slot) << " `" << p.row->slots[slot].name << "' of ";
    qualified(m, p) << " to C string";
    return m;
}

Message array(const Prepared& p, int slot) noexcept {
    Message m;
    place(m << "failed in converting ", p, slot) << " `" << p.row->slots[slot].name << "' of ";
    qualified(m, p) << " to C/Fortran array";
    return m;
}

// LenAtLeast prints "(len(a)>=n)"; every other rule prints "(1<=n<=len(a))". Then the size's place
// and value are appended. For n=5 as the 2nd argument of f this gives "(1<=n<=len(a)) failed for
// 2nd argument n: f:n=5".
Message check_failed(const Prepared& p, const Check& c, std::int32_t value) noexcept {
    const char* size = p.row->slots[c.size].name;
    const char* arr = p.row->slots[c.array].name;
    Message m;
    if (c.rule == CheckRule::LenAtLeast) m << "(len(" << arr << ")>=" << size << ")";
    else m << "(1<=" << size << "<=len(" << arr << "))";
    position(m << " failed for ", p, c.size) << " " << size << ": " << p.row->name << ":" << size << "="
                                               << std::int64_t{value};
    return m;
}

// Every extent is followed by a comma, the last one too, so dims {0,3} give "(0,3,)".
Message undefined_dimensions(const npy_intp* dims, int rank) noexcept {
    Message m;
    m << "failed to create intent(cache|hide)|optional array-- must have defined dimensions but got (";
    for (int k = 0; k < rank; ++k) m << static_cast<std::int64_t>(dims[k]) << ',';
    return m << ")";
}

void print_dimension_mismatch(const Prepared& p, int slot, npy_intp want, PyArrayObject* a) noexcept {
    Message shape;
    // The comma goes before each extent after the first, so the shape has no trailing comma, e.g.
    // "3,4".
    for (int k = 0; k < PyArray_NDIM(a); ++k) (k ? shape << ',' : shape) << static_cast<std::int64_t>(PyArray_DIM(a, k));
    // A wanted count of 0 is reported as 1 element.
    if (want >= 0)
        std::fprintf(stderr, "%s.%s: `%s' must be a rank-1 array of %lld element(s) but has shape (%s)\n",
                     p.ctx->module, p.row->name, p.row->slots[slot].name,
                     static_cast<long long>(want == 0 ? 1 : want), shape.c_str());
    else
        std::fprintf(stderr, "%s.%s: `%s' must be a rank-1 array but has shape (%s)\n", p.ctx->module,
                     p.row->name, p.row->slots[slot].name, shape.c_str());
}

// ---------------------------------------------------------------- reasons

const char kOutsideInt32[] = "value out of the signed 32-bit range";
const char kArrayValueOutsideType[] = "array value out of the range of its element type";
const char kArrayTooLongForSize[] = "array longer than a 32-bit size can count";
const char kTextTooLong[] = "text longer than the engine can take";
const char kArrayNotContiguous[] = "array must be contiguous";
const char kArrayOfReferences[] = "array items are references, not bytes of text";
// Both "while" texts start with a space because they are appended directly after "exceeded".
const char kWhileConverting[] = " while converting an argument";
const char kWhileCallingCode[] = " while calling a Python object";

void set_recursion_exceeded(const char* where) {
    PyErr_Format(PyExc_RecursionError, "maximum recursion depth exceeded%s", where);
}

// ---------------------------------------------------------------- routines

std::string routine_doc(const Routine& r) {
    // Optional arguments are bracketed after the required ones: "f(a,b,[c])", or "f([c])" when
    // none are required.
    const Signature g = signature_of(r);
    const Span required{0, g.required}, optional{g.required, g.nargs};
    std::string req = names(r, g, required);
    std::string opt = names(r, g, optional);
    std::string args = req;
    if (!opt.empty()) args += (req.empty() ? "[" : ",[") + opt + "]";
    std::string doc = head(r) + r.name + "(" + args + ")\n\nWrapper for ``" + r.name + "``.";
    // If no group is added (no arguments and no results), a single newline is added instead.
    std::size_t bare = doc.size();
    group(doc, "Parameters", input_lines(r, g, required));
    group(doc, "Other Parameters", input_lines(r, g, optional));
    group(doc, "Returns", result_lines(r));
    if (doc.size() == bare) doc += "\n";
    return doc;
}

// The shown form is the stored docstring with one more trailing newline.
std::string shown_doc(const std::string& doc) { return doc + "\n"; }

// This is an argument-parser format with one 'O' per argument, '|' before the optional ones, and
// the name after ':' that the parser puts in its errors. Two required and one optional give
// "OO|O:mod.f".
std::string parser_format(const char* module, const Routine& r) {
    const Signature g = signature_of(r);
    std::string format(g.required, 'O');
    if (g.nargs > g.required) format += "|" + std::string(static_cast<std::size_t>(g.nargs - g.required), 'O');
    return format + ":" + module + "." + r.name;
}

const char kRoutineTypeName[] = "routine";

PyObject* routine_repr(const char* module, const Routine& r) {
    return PyUnicode_FromFormat("<routine %s.%s>", module, r.name);
}

// ---------------------------------------------------------------- modules

std::string module_doc(const char* module, const Routine* routines, std::size_t count, const std::string& variables) {
    // There is one indented line per routine from module_doc_line, each ending in a newline.
    std::string doc =
        std::string("This module '") + module + "' is auto-generated with f2py (version:2).\nFunctions:\n";
    for (std::size_t i = 0; i < count; ++i) doc += module_doc_line(routines[i]) + "\n";
    // With no variables the docstring ends in a line holding only ".".
    if (variables.empty()) return doc + ".";
    return doc + "Fortran 90/95 modules:\n  " + kVariablesName + " --- " + variables + ".";
}

// The dotted name given to the module's exception type, e.g. "mod.error".
std::string error_name(const char* module) { return std::string(module) + ".error"; }

const char kVersion[] = "$Revision: $";
const char kNumpyFailed[] = "numpy.core.multiarray failed to import";

void set_numpy_missing(const char* module) {
    PyErr_Format(PyExc_ImportError, "can't initialize module %s (failed to import numpy)", module);
}

// ---------------------------------------------------------------- module variables

const char kVariablesName[] = "pytlvsim";

PyObject* variables_repr(const std::string& names) {
    return PyUnicode_FromFormat("<module variables %s>", names.c_str());
}

PyObject* set_name_not_text(PyObject* name) {
    // The type name is clipped to 200 characters by the format. PyErr_Format returns null, so a
    // caller can return this result directly.
    return PyErr_Format(PyExc_TypeError, "attribute name must be string, not '%.200s'", Py_TYPE(name)->tp_name);
}

void set_no_variable(PyObject* name) {
    // %U takes a str object, so `name` must be a str here.
    PyErr_Format(PyExc_AttributeError, "'pytlvsim' has no module variable '%U'", name);
}

void set_variable_not_deletable(const char* name) {
    // These three errors differ only in type and wording; each takes the variable's C name.
    set_named_error(PyExc_AttributeError, "module variable '%s' cannot be deleted", name);
}

void set_variable_constant(const char* name) {
    set_named_error(PyExc_AttributeError, "module variable '%s' is a constant", name);
}

void set_variable_outside_int32(const char* name) {
    set_named_error(PyExc_OverflowError, "module variable '%s' holds a signed 32-bit integer", name);
}

}  // namespace pywrap::texts
