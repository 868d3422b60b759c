// Module set-up: a module from its routine table, with its docstring, module
// exception, routine objects and module-variable object. This unit imports
// numpy's API table for the whole module.
#define PYWRAP_IMPORTS_NUMPY
#include "module.hpp"

#include <limits>
#include <string>
#include <vector>

#include "call.hpp"
#include "texts.hpp"

namespace pywrap {

namespace {

// ----------------------------------------------------------- routine object

void routine_dealloc(PyObject* self) {
    auto* r = reinterpret_cast<RoutineObject*>(self);
    Py_XDECREF(r->doc);
    Py_XDECREF(r->cpointer);
    PyObject_Free(self);
}

PyObject* routine_repr(PyObject* self) {
    const Prepared& p = *reinterpret_cast<RoutineObject*>(self)->prepared;
    return texts::routine_repr(p.ctx->module, *p.row);
}

PyObject* routine_name(PyObject* self, void*) {
    return PyUnicode_FromString(reinterpret_cast<RoutineObject*>(self)->prepared->row->name);
}

PyMemberDef routine_members[] = {
    {"__doc__", T_OBJECT, offsetof(RoutineObject, doc), READONLY, nullptr},
    {"_cpointer", T_OBJECT, offsetof(RoutineObject, cpointer), READONLY, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};

PyGetSetDef routine_getset[] = {
    {"__name__", guarded<routine_name>, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A plain, final type: created once per module, never subclassed.
PyTypeObject plain_type(const char* name, Py_ssize_t size, destructor dealloc, reprfunc repr) {
    PyTypeObject t{PyVarObject_HEAD_INIT(nullptr, 0)};
    t.tp_name = name;
    t.tp_basicsize = size;
    t.tp_dealloc = dealloc;
    t.tp_repr = repr;
    t.tp_flags = Py_TPFLAGS_DEFAULT;
    return t;
}

PyTypeObject RoutineType = [] {
    PyTypeObject t =
        plain_type(texts::kRoutineTypeName, sizeof(RoutineObject), routine_dealloc, guarded<routine_repr>);
    // Called through the row's own call path; a call with a tuple and a
    // dictionary is turned into the same vector call by the interpreter.
    t.tp_flags |= Py_TPFLAGS_HAVE_VECTORCALL;
    t.tp_vectorcall_offset = offsetof(RoutineObject, vectorcall);
    t.tp_call = PyVectorcall_Call;
    t.tp_members = routine_members;
    t.tp_getset = routine_getset;
    return t;
}();

PyObject* make_routine(const Prepared& p, vectorcallfunc entry) {
    auto* r = PyObject_New(RoutineObject, &RoutineType);
    if (!r) return nullptr;
    // Every field set before anything can fail or throw: the dealloc runs
    // over them when the object is let go on the way out.
    r->prepared = &p;
    r->vectorcall = entry;
    r->doc = nullptr;
    r->cpointer = nullptr;
    PyRef owned(reinterpret_cast<PyObject*>(r));
    std::string shown = texts::shown_doc(p.doc);
    r->doc = PyUnicode_DecodeLatin1(shown.data(), static_cast<Py_ssize_t>(shown.size()), nullptr);
    r->cpointer = PyCapsule_New(const_cast<void*>(p.row->adapter.address()), nullptr, nullptr);
    if (!r->doc || !r->cpointer) return nullptr;
    return owned.release();
}

// ---------------------------------------------------- module-variable object

struct VarsObject {
    PyObject_HEAD
    PyObject* arrays;  // name -> zero-dimensional int32 array over the variable
    const ModuleVar* vars;
    std::size_t count;
};

void vars_dealloc(PyObject* self) {
    Py_XDECREF(reinterpret_cast<VarsObject*>(self)->arrays);
    PyObject_Free(self);
}

// The whole name must match: a name with an embedded NUL is another name.
// `name` is a str: the slot wrappers (`__setattr__`, `__getattribute__`...)
// hand on whatever object they are given, so every slot refuses any other
// kind of name first, as the interpreter's own attribute access does.
const ModuleVar* find_var(const VarsObject* v, PyObject* name) {
    for (std::size_t i = 0; i < v->count; ++i)
        if (PyUnicode_CompareWithASCIIString(name, v->vars[i].name) == 0) return &v->vars[i];
    return nullptr;
}

PyObject* vars_getattro(PyObject* self, PyObject* name) {
    if (!PyUnicode_Check(name)) return texts::set_name_not_text(name);
    auto* v = reinterpret_cast<VarsObject*>(self);
    if (PyObject* a = PyDict_GetItemWithError(v->arrays, name)) {
        Py_INCREF(a);
        return a;
    }
    if (PyErr_Occurred()) return nullptr;
    return PyObject_GenericGetAttr(self, name);
}

// Stores into the variable as an assignment through its array would, but an
// integer outside the int32 range is refused instead of wrapped.
int vars_setattro(PyObject* self, PyObject* name, PyObject* value) {
    if (!PyUnicode_Check(name)) {
        texts::set_name_not_text(name);
        return -1;
    }
    auto* v = reinterpret_cast<VarsObject*>(self);
    const ModuleVar* var = find_var(v, name);
    if (!var) {
        texts::set_no_variable(name);
        return -1;
    }
    if (!value) {
        texts::set_variable_not_deletable(var->name);
        return -1;
    }
    if (!var->writable) {
        texts::set_variable_constant(var->name);
        return -1;
    }
    // The value's own code runs below (__index__, __int__, __array__...),
    // and may assign the variable again: each level passes the recursion
    // guard of the call path, so that it ends in RecursionError before the
    // thread's stack runs out.
    //
    // numpy arrays have an index slot, but only 0-d integer ones are indices:
    // every array goes through numpy's assignment below.
    if (PyIndex_Check(value) && !PyArray_Check(value)) {
        PyRef n;
        if (!run_caller_code([&] {
                n.reset(PyNumber_Index(value));
                return static_cast<bool>(n);
            }))
            return -1;
        std::int32_t stored = 0;
        switch (int32_of(n.get(), stored)) {
        case Int32::Ok: *var->address = stored; return 0;
        case Int32::Outside: texts::set_variable_outside_int32(var->name); return -1;
        default: return -1;
        }
    }
    // Anything else goes through numpy's assignment (texts, floats, arrays
    // of one item...) into a 64-bit integer first, so that a value beyond
    // int32 is refused rather than wrapped into a wrong date; an unsigned
    // array's into an unsigned one, which holds all its values.
    bool is_unsigned = PyArray_Check(value) && PyArray_ISUNSIGNED(reinterpret_cast<PyArrayObject*>(value));
    PyRef tmp(PyArray_ZEROS(0, nullptr, is_unsigned ? NPY_UINT64 : NPY_INT64, 0));
    if (!tmp ||
        !run_caller_code([&] { return PyArray_CopyObject(reinterpret_cast<PyArrayObject*>(tmp.get()), value) >= 0; }))
        return -1;
    const void* data = PyArray_DATA(reinterpret_cast<PyArrayObject*>(tmp.get()));
    std::uint64_t u = *static_cast<const std::uint64_t*>(data);
    std::int64_t d = *static_cast<const std::int64_t*>(data);
    if (is_unsigned ? u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) : !within_int32(d)) {
        texts::set_variable_outside_int32(var->name);
        return -1;
    }
    *var->address = static_cast<std::int32_t>(d);
    return 0;
}

PyObject* vars_dir(PyObject* self, PyObject*) {
    auto* v = reinterpret_cast<VarsObject*>(self);
    return PyDict_Keys(v->arrays);
}

// The variables' names, comma-separated.
std::string joined_names(const ModuleVar* vars, std::size_t n) {
    std::string names;
    for (std::size_t i = 0; i < n; ++i) names += (i ? "," : "") + std::string(vars[i].name);
    return names;
}

PyObject* vars_repr(PyObject* self) {
    auto* v = reinterpret_cast<VarsObject*>(self);
    return texts::variables_repr(joined_names(v->vars, v->count));
}

PyMethodDef vars_methods[] = {
    {"__dir__", guarded<vars_dir>, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyTypeObject VarsType = [] {
    PyTypeObject t = plain_type(texts::kVariablesName, sizeof(VarsObject), vars_dealloc, guarded<vars_repr>);
    t.tp_getattro = guarded<vars_getattro>;
    t.tp_setattro = guarded<vars_setattro>;
    t.tp_methods = vars_methods;
    return t;
}();

PyObject* view_of(const ModuleVar& var) {
    int flags = var.writable ? NPY_ARRAY_CARRAY : NPY_ARRAY_CARRAY_RO;
    PyRef a(PyArray_New(&PyArray_Type, 0, nullptr, kIntType, nullptr, var.address, 0, flags, nullptr));
    if (!a || var.writable) return a.release();
    // A read-only base keeps numpy from letting a script turn the
    // writeable flag back on.
    PyObject* base = PyMemoryView_FromMemory(reinterpret_cast<char*>(var.address), sizeof(std::int32_t), PyBUF_READ);
    if (!base || PyArray_SetBaseObject(reinterpret_cast<PyArrayObject*>(a.get()), base) < 0) return nullptr;
    return a.release();
}

PyObject* make_vars(const ModuleVar* vars, std::size_t n) {
    PyRef obj(reinterpret_cast<PyObject*>(PyObject_New(VarsObject, &VarsType)));
    if (!obj) return nullptr;
    auto* v = reinterpret_cast<VarsObject*>(obj.get());
    v->vars = vars;
    v->count = n;
    v->arrays = PyDict_New();
    if (!v->arrays) return nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        PyRef a(view_of(vars[i]));
        if (!a || PyDict_SetItemString(v->arrays, vars[i].name, a.get()) < 0) return nullptr;
    }
    return obj.release();
}

}  // namespace

bool Prepared::prepare(const Routine& r, const Context& c) {
    row = &r;
    ctx = &c;
    sig = signature_of(r);
    for (int k = 0; k < sig.nargs; ++k) {
        const char* name = r.slots[sig.arg_slot[k]].name;
        keywords[k] = const_cast<char*>(name);
        names[k] = PyUnicode_InternFromString(name);  // kept as long as the module: for good
        if (!names[k]) return false;
    }
    keywords[sig.nargs] = nullptr;
    format = texts::parser_format(c.module, r);
    doc = texts::routine_doc(r);
    return true;
}


namespace {

PyObject* make_module(const ModuleSpec& spec) {
    const char* name = spec.def->m_name;
    PyRef m(PyModule_Create(spec.def));
    if (!m) return nullptr;
    if (PyType_Ready(&RoutineType) < 0 || PyType_Ready(&VarsType) < 0) return nullptr;
    if (_import_array() < 0) {
        PyErr_Print();
        PyErr_SetString(PyExc_ImportError, texts::kNumpyFailed);
        return nullptr;
    }
    if (PyErr_Occurred()) {
        texts::set_numpy_missing(name);
        return nullptr;
    }
    PyObject* d = PyModule_GetDict(m.get());
    PyRef version(PyUnicode_FromString(texts::kVersion));
    std::string module_doc =
        texts::module_doc(name, spec.routines, spec.count, joined_names(spec.vars, spec.nvars));
    PyRef doc(PyUnicode_DecodeLatin1(module_doc.data(), static_cast<Py_ssize_t>(module_doc.size()), nullptr));
    if (!version || !doc || PyDict_SetItemString(d, "__version__", version.get()) < 0 ||
        PyDict_SetItemString(d, "__doc__", doc.get()) < 0)
        return nullptr;

    // The module, its exception and its prepared routines live as long as
    // the process: the interpreter never unloads an extension module.
    std::string error_name = texts::error_name(name);
    auto* ctx = new Context{name, PyErr_NewException(error_name.c_str(), nullptr, nullptr)};
    if (!ctx->error) return nullptr;
    auto* prepared = new std::vector<Prepared>(spec.count);
    for (std::size_t i = 0; i < spec.count; ++i) {
        Prepared& p = (*prepared)[i];
        if (!p.prepare(spec.routines[i], *ctx)) return nullptr;
        PyRef r(make_routine(p, spec.entries[i]));
        if (!r || PyDict_SetItemString(d, spec.routines[i].name, r.get()) < 0) return nullptr;
    }
    if (spec.nvars > 0) {
        PyRef vars(make_vars(spec.vars, spec.nvars));
        if (!vars || PyDict_SetItemString(d, texts::kVariablesName, vars.get()) < 0) return nullptr;
    }
    return m.release();
}

}  // namespace

PyObject* init_module(const ModuleSpec& spec) { return guarded<make_module>(spec); }

}  // namespace pywrap
