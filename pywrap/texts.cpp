// Docstrings follow from a row: the signature, then the argument and result
// groups with their types.
#include <string>

#include "call.hpp"

namespace pywrap {

namespace {

char type_letter(Elem e) {
    switch (e) {
    case Elem::I32: return 'i';
    case Elem::F32: return 'f';
    case Elem::F64: return 'd';
    case Elem::I8: return 'b';
    case Elem::Char: return 'S';
    default: return '?';
    }
}

std::string bounds(const Routine& r, const Slot& s) {
    std::string b = "(";
    for (int k = 0; k < s.rank; ++k) {
        if (k) b += ",";
        b += s.dim[k].slot >= 0 ? std::string(r.slots[s.dim[k].slot].name) : std::to_string(s.dim[k].fixed);
    }
    return b + ")";
}

std::string measured_default(const Routine& r, const Slot& s) {
    return std::string("len(") + r.slots[s.measures].name + ")";
}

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

std::string result_type(const Routine& r, const Slot& s) {
    switch (s.kind) {
    case Kind::Buffer: return "string(len=" + std::to_string(s.width) + ")";
    case Kind::OutArray:
        return "rank-" + std::to_string(s.rank) + " array('" + type_letter(s.elem) + "') with bounds " + bounds(r, s);
    default: return s.elem == Elem::F32 || s.elem == Elem::F64 ? "float" : "int";
    }
}

template <typename Pick, typename Name>
std::string joined(const Routine& r, Pick pick, Name name) {
    std::string out;
    for (int i = 0; i < r.nslots; ++i)
        if (pick(r.slots[i])) {
            if (!out.empty()) out += ",";
            out += name(r.slots[i]);
        }
    return out;
}

bool required_input(const Slot& s) { return s.is_input() && !s.optional; }
bool optional_input(const Slot& s) { return s.is_input() && s.optional; }
bool result(const Slot& s) { return s.is_result(); }
std::string plain(const Slot& s) { return s.name; }

std::string head(const Routine& r) {
    std::string results = joined(r, result, plain);
    return results.empty() ? std::string() : results + " = ";
}

void group(std::string& doc, const Routine& r, const char* heading, bool (*pick)(const Slot&), bool inputs) {
    std::string lines;
    for (int i = 0; i < r.nslots; ++i) {
        const Slot& s = r.slots[i];
        if (!pick(s)) continue;
        lines += "\n" + std::string(s.name) + " : " + (inputs ? input_type(r, s) : result_type(r, s));
    }
    if (lines.empty()) return;
    doc += std::string("\n\n") + heading + "\n" + std::string(std::char_traits<char>::length(heading), '-') + lines;
}

}  // namespace

std::string routine_doc(const Routine& r) {
    std::string req = joined(r, required_input, plain);
    std::string opt = joined(r, optional_input, plain);
    std::string args = req;
    if (!opt.empty()) args += (req.empty() ? "[" : ",[") + opt + "]";
    std::string doc = head(r) + r.name + "(" + args + ")\n\nWrapper for ``" + r.name + "``.";
    std::size_t bare = doc.size();
    group(doc, r, "Parameters", required_input, true);
    group(doc, r, "Other Parameters", optional_input, true);
    group(doc, r, "Returns", result, false);
    if (doc.size() == bare) doc += "\n";
    return doc;
}

std::string module_doc_line(const Routine& r) {
    std::string args;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < r.nslots; ++i) {
            const Slot& s = r.slots[i];
            if (!s.is_input() || s.optional != (pass == 1)) continue;
            if (!args.empty()) args += ",";
            args += s.name;
            if (!s.optional) continue;
            if (s.kind == Kind::Text) args += "=''";
            else if (s.kind == Kind::Size && s.measures >= 0) args += "=" + measured_default(r, s);
            else args += "=";
        }
    return "  " + head(r) + r.name + "(" + args + ")";
}

}  // namespace pywrap
