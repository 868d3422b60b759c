// Stand-in engine: answers the engine entries from a small built-in network,
// records every call as the engine sees it, and lets tests choose what an
// entry returns or writes. It never writes past a width or size it is given.
#define ORV_BUILDING_ENGINE
#include "engine.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "network.hpp"

// Gives the test controls C linkage, so they are looked up by unmangled name, and default
// visibility, so they stay exported from the shared library even where other symbols are hidden.
#define STANDIN_API extern "C" __attribute__((visibility("default")))

namespace {

// ------------------------------------------------------------------ log

std::vector<std::string> g_log;

// What a test has chosen for one entry: a replacement return value, used only when has_result is
// set, and bytes to place into output arguments. Either part may be set without the other, so
// setting only writes leaves the entry's built-in result in force.
struct Override {
    bool has_result = false;
    double result = 0.0;
    std::map<int, std::string> writes;  // argument position -> bytes to write
};
// Keyed by entry name as the log spells it; standin_set_result and standin_set_write create
// entries on first use and standin_reset empties the map.
std::map<std::string, Override> g_overrides;

// Formats a number for the log. NaN and infinities become bare words. Other values use up to
// `digits` significant digits, 9 for float and 17 for double, which is enough to tell apart any
// two values of those types. A ".0" is added when the text has neither a point nor an exponent, so
// -1 logs as "-1.0" and 0.3f as "0.300000012".
std::string number(double v, int digits) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char b[40];
    // snprintf cuts the text rather than overrunning the 40-byte buffer.
    std::snprintf(b, sizeof b, "%.*g", digits, v);
    std::string s = b;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string quoted(const char* p, std::int32_t n) {
    std::string s = "\"";
    for (std::int32_t i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(p[i]);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char b[8];
            // c is at most 0xff, so the text is six characters and fits with its NUL.
            std::snprintf(b, sizeof b, "\\u%04x", c);
            s += b;
        } else {
            s += static_cast<char>(c);
        }
    }
    return s + "\"";
}

// One record: {"entry": name, "args": [...], "lens": [...]}. Character
// arguments are logged as exactly the bytes within their length; output
// places are logged with the value they held on entry.
class Rec {
public:
    // Keeps the pointer, not a copy; every caller passes a string literal, which outlives the
    // record.
    explicit Rec(const char* entry) : entry_(entry) {}
    // The record is appended when the Rec is destroyed. A temporary Rec(...) chain ends with its
    // full expression, before the entry reads or writes anything, which is why output places show
    // their on-entry values. A named Rec r is appended only as the entry returns.
    ~Rec() {
        g_log.push_back("{\"entry\":\"" + std::string(entry_) + "\",\"args\":[" + args_ + "],\"lens\":[" + lens_ + "]}");
    }
    // Each typed adder reads through its pointer at the moment of the call, so every pointer
    // passed must point to a live value.
    Rec& i(const std::int32_t* p) { return add(std::to_string(*p)); }
    Rec& i8(const std::int8_t* p) { return add(std::to_string(*p)); }
    Rec& i16(const std::int16_t* p) { return add(std::to_string(*p)); }
    Rec& f(const float* p) { return add(number(*p, 9)); }
    Rec& d(const double* p) { return add(number(*p, 17)); }
    // With n of zero or less the bytes are not read at all and "" is logged.
    Rec& s(const char* p, std::int32_t n) { return add(n > 0 ? quoted(p, n) : "\"\""); }
    // Lengths go into their own list in the order added, which the entries keep as the order of
    // their trailing length arguments, e.g. ReadExecCmdFile logs [len_filename,len_args].
    Rec& len(std::int32_t n) {
        lens_ += (lens_.empty() ? "" : ",") + std::to_string(n);
        return *this;
    }

private:
    Rec& add(const std::string& v) {
        args_ += (args_.empty() ? "" : ",") + v;
        return *this;
    }
    const char* entry_;
    std::string args_;
    std::string lens_;
};

// Returns null when no test set anything for the entry. The pointer stays valid until the map is
// cleared, since std::map does not move its elements on insertion.
const Override* override_of(const char* entry) {
    auto it = g_overrides.find(entry);
    return it == g_overrides.end() ? nullptr : &it->second;
}

// The test's value wins only if one was set with standin_set_result. It is converted from double
// with static_cast, so for an integer entry 2.7 becomes 2.
template <typename T> T result(const char* entry, T builtin) {
    const Override* o = override_of(entry);
    return o && o->has_result ? static_cast<T>(o->result) : builtin;
}

// Writes an output place of `capacity` bytes: the test's bytes when it set
// some (cut to the capacity; none at all leaves the place untouched),
// otherwise what `builtin` writes.
bool apply(const char* entry, int arg, void* place, std::size_t capacity) {
    const Override* o = override_of(entry);
    if (!o) return false;
    auto it = o->writes.find(arg);
    if (it == o->writes.end()) return false;
    // Only min(capacity, bytes) are copied: three bytes into a four-byte float change its first
    // three bytes and keep the fourth, and bytes beyond the capacity are dropped. Returning true
    // stops the built-in writer even when nothing was copied.
    std::memcpy(place, it->second.data(), std::min(capacity, it->second.size()));
    return true;
}

// The built-in writer runs only when apply found no test bytes for that position, so the two never
// both write one place. The lambdas capture by reference and act on the entry's own locals.
template <typename F> void put(const char* entry, int arg, void* place, std::size_t capacity, F builtin) {
    if (!apply(entry, arg, place, capacity)) builtin();
}

// Negative or zero lengths become 0, so copies, fills and strings sized by them do nothing.
std::size_t cap(std::int32_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// Text as the engine sees it: the given length, trailing blanks ignored.
std::string key(const char* p, std::int32_t n) {
    // For example, "N1  " with length 4 gives "N1". Leading blanks are kept, and a length of 0 or
    // less gives an empty key.
    std::string s(p, cap(n));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Fortran-style field: the text, then blanks up to the width.
void fill(char* field, std::int32_t width, const std::string& text) {
    // Text longer than the width is cut and shorter text is padded: "Q" into width 2 gives "Q ",
    // as the attrkeyword case expects. A width of 0 or less writes nothing.
    std::size_t w = cap(width);
    std::size_t k = std::min(w, text.size());
    std::memcpy(field, text.data(), k);
    std::memset(field + k, ' ', w - k);
}

// Holds the state the entries change: the open flag, folder, batch mode, queued commands and
// solved flag. standin_reset swaps in a freshly constructed one.
standin::Network g_net;

}  // namespace

// ------------------------------------------------------------ test controls

STANDIN_API void standin_reset() {
    // Clears the log, the overrides and the network together, so no state carries from one case to
    // the next.
    g_log.clear();
    g_overrides.clear();
    g_net = standin::Network();
}

// The log as a JSON array; returns the size it needs (with the NUL) and
// writes only when `cap` is enough.
STANDIN_API std::int32_t standin_log(char* buf, std::int32_t capacity) {
    // Records are joined with commas in call order; an empty log gives "[]".
    std::string all = "[";
    for (std::size_t i = 0; i < g_log.size(); ++i) all += (i ? "," : "") + g_log[i];
    all += "]";
    // The size includes the terminating NUL, so "[]" needs 3.
    auto need = static_cast<std::int32_t>(all.size() + 1);
    // Nothing is written when buf is null or capacity is short. A caller can pass null first to
    // learn the size, then call again with a large enough buffer.
    if (buf && capacity >= need) std::memcpy(buf, all.c_str(), all.size() + 1);
    return need;
}

// Only entries that call result() read this value; void entries such as VBCloseOrvana or
// GetNodeAttr ignore it.
STANDIN_API void standin_set_result(const char* entry, double value) {
    // operator[] creates the override if it is missing and leaves earlier writes for the entry in
    // place.
    Override& o = g_overrides[entry];
    o.has_result = true;
    o.result = value;
}

// `arg` counts the entry's arguments from 0, as the log lists them.
STANDIN_API void standin_set_write(const char* entry, std::int32_t arg, const char* bytes, std::int32_t n) {
    // Replaces any earlier bytes for that position. A negative n stores no bytes, which still
    // makes the entry skip its built-in write there.
    g_overrides[entry].writes[arg] = std::string(bytes, cap(n));
}

// ------------------------------------------------------------ engine control

extern "C" {

// Because the Rec is named, the record is appended as the function returns, after the network is
// marked open. Returns kVersion unless a test set a result.
int32_t ORV_CALLEE VBOpenOrvana() {
    Rec r("VBOpenOrvana");
    g_net.open = true;
    return result("VBOpenOrvana", standin::kVersion);
}

// The folder is stored with trailing blanks removed, as key() gives it.
int32_t ORV_CALLEE VBOpenOrvanaFld(const char* folder, int32_t len_folder) {
    Rec("VBOpenOrvanaFld").s(folder, len_folder).len(len_folder);
    g_net.open = true;
    g_net.folder = key(folder, len_folder);
    return result("VBOpenOrvanaFld", standin::kVersion);
}

void ORV_CALLEE VBCloseOrvana() {
    Rec r("VBCloseOrvana");
    g_net.open = false;
}

// The flag is stored whatever its value; the status is 0 unless overridden.
int32_t ORV_CALLEE SetBatchMode(const int32_t* batch) {
    Rec("SetBatchMode").i(batch);
    g_net.batch = *batch;
    return result("SetBatchMode", 0);
}

// Argument 1 is exists. When a test wrote bytes there, the built-in branch is skipped entirely, so
// exists is not computed and the folder does not change. Otherwise a non-empty folder sets exists
// to 1 and becomes g_net.folder, while an empty one sets 0 and keeps the old folder.
void ORV_CALLER cChangeWorkFolder(const char* folder, int8_t* exists, int32_t len_folder) {
    Rec("cChangeWorkFolder").s(folder, len_folder).i8(exists).len(len_folder);
    put("cChangeWorkFolder", 1, exists, 1, [&] {
        *exists = len_folder > 0 ? 1 : 0;
        if (len_folder > 0) g_net.folder = key(folder, len_folder);
    });
}

// ------------------------------------------------------------ command language

void ORV_CALLEE CmdAddForExec(const char* scmd, int32_t len_scmd) {
    // Commands wait in g_net.queued, trimmed of trailing blanks, until CmdCommit drops them;
    // nothing is run.
    Rec("CmdAddForExec").s(scmd, len_scmd).len(len_scmd);
    g_net.queued.push_back(key(scmd, len_scmd));
}

void ORV_CALLEE CmdGen(const int32_t* mprinc, const int32_t* mmodul, const int32_t* word, const char* scmd,
                       const int32_t* extmode, int32_t len_scmd) {
    Rec("CmdGen").i(mprinc).i(mmodul).i(word).s(scmd, len_scmd).i(extmode).len(len_scmd);
    // The queued text is the keyword of mprinc, a space and the trimmed command; mmodul, word and
    // extmode are only logged.
    g_net.queued.push_back(standin::keyword_of(*mprinc) + " " + key(scmd, len_scmd));
}

// Positions are dict 0, ln 1 and sout 2. An unknown number returns before either put, so test
// bytes set for ln or sout are not applied and both keep their caller values.
void ORV_CALLER cOrvKeyword(const int32_t* dict, int32_t* ln, char* sout, int32_t width) {
    Rec("cOrvKeyword").i(dict).i(ln).s(sout, width).len(width);
    std::string k = standin::keyword_of(*dict);
    if (k.empty()) return;  // unknown number: nothing written
    // ln is the keyword length capped at the width: a 9-character keyword in a width of 4 reports
    // 4, the same count fill() copies.
    put("cOrvKeyword", 1, ln, sizeof *ln, [&] { *ln = static_cast<int32_t>(std::min<std::size_t>(k.size(), cap(width))); });
    put("cOrvKeyword", 2, sout, cap(width), [&] { fill(sout, width, k); });
}

// Follows the same scheme as cOrvKeyword, with ln at position 2 and sout at 3. The modulekeyword
// case expects 9 and a 24-wide field padded with blanks.
void ORV_CALLER cOrvModuleKW(const int32_t* mprinc, const int32_t* mmodul, int32_t* ln, char* sout, int32_t width) {
    Rec("cOrvModuleKW").i(mprinc).i(mmodul).i(ln).s(sout, width).len(width);
    std::string k = standin::module_keyword_of(*mprinc, *mmodul);
    if (k.empty()) return;
    put("cOrvModuleKW", 2, ln, sizeof *ln, [&] { *ln = static_cast<int32_t>(std::min<std::size_t>(k.size(), cap(width))); });
    put("cOrvModuleKW", 3, sout, cap(width), [&] { fill(sout, width, k); });
}

// An unknown symbol writes nothing and also skips any test bytes for position 1.
void ORV_CALLEE GetAttr(const int32_t* isym, char* sout, int32_t width) {
    Rec("GetAttr").i(isym).s(sout, width).len(width);
    std::string a = standin::attribute_symbol(*isym);
    if (a.empty()) return;
    put("GetAttr", 1, sout, cap(width), [&] { fill(sout, width, a); });
}

// Queued commands are cleared without being run; the built-in status is 0.
int32_t ORV_CALLEE CmdCommit(const int32_t* flg) {
    Rec("CmdCommit").i(flg);
    auto n = static_cast<int32_t>(g_net.queued.size());
    g_net.queued.clear();
    return result("CmdCommit", n >= 0 ? 0 : 1);
}

// Nothing is queued or run. The built-in status is 0 for a non-empty command and 1 when the length
// is 0 or less.
int32_t ORV_CALLEE CmdExec(const char* scmd, int32_t len_scmd) {
    Rec("CmdExec").s(scmd, len_scmd).len(len_scmd);
    return result("CmdExec", len_scmd > 0 ? 0 : 1);
}

// Only the filename length decides the built-in status: 0 when it is positive, 2 otherwise. args
// may be empty.
int32_t ORV_CALLEE ReadExecCmdFile(const char* filename, const char* args, int32_t len_filename, int32_t len_args) {
    Rec("ReadExecCmdFile").s(filename, len_filename).s(args, len_args).len(len_filename).len(len_args);
    return result("ReadExecCmdFile", len_filename > 0 ? 0 : 2);
}

// ------------------------------------------------------------ element attributes

int32_t ORV_CALLEE GetNbObjects(const int32_t* typelt) {
    Rec("GetNbObjects").i(typelt);
    return result("GetNbObjects", g_net.count(*typelt));
}

// Position 2 is num. It is written only when the lookup gives a positive index; 0 or less leaves
// the caller's value, which the branchxylen case logs as 0.
void ORV_CALLEE GetElementIndex(const int32_t* typelt, const char* sid, int32_t* num, int32_t len_sid) {
    Rec("GetElementIndex").i(typelt).s(sid, len_sid).i(num).len(len_sid);
    int32_t k = g_net.index(*typelt, key(sid, len_sid));
    put("GetElementIndex", 2, num, sizeof *num, [&] {
        if (k > 0) *num = k;
    });
}

namespace {
// Shared by the four by-id readers, which differ only in element type and whether the mean is
// asked for. The result override is looked up under the caller's entry name.
float value_by_id(const char* entry, int32_t type, const char* sid, const char* sattr, int32_t ls, int32_t la,
                  bool mean) {
    Rec(entry).s(sid, ls).s(sattr, la).len(ls).len(la);
    return result(entry, g_net.value(type, key(sid, ls), key(sattr, la), mean));
}
}  // namespace

float ORV_CALLEE NodeValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("NodeValbyID", standin::kNode, sid, sattr, ls, la, false);
}
float ORV_CALLEE LinkValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("LinkValbyID", standin::kBranch, sid, sattr, ls, la, false);
}
// Asks the node type for its mean rather than its current value.
float ORV_CALLEE MeanValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("MeanValbyID", standin::kNode, sid, sattr, ls, la, true);
}
float ORV_CALLEE TankValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("TankValbyID", standin::kTank, sid, sattr, ls, la, false);
}

// The override is cast from double to int16_t.
int16_t ORV_CALLEE GetIndexAttr(const char* sattr, int32_t len_sattr) {
    Rec("GetIndexAttr").s(sattr, len_sattr).len(len_sattr);
    return result("GetIndexAttr", standin::attribute_index(key(sattr, len_sattr)));
}

namespace {
// val is logged with its value on entry (-1.0 in the cases). Position 2 is then written with the
// stored value for the element number and attribute index.
void attr_by_index(const char* entry, int32_t type, const int32_t* num, const int16_t* attr, float* val) {
    Rec(entry).i(num).i16(attr).f(val);
    put(entry, 2, val, sizeof *val, [&] { *val = g_net.value_at(type, *num, *attr); });
}
}  // namespace

void ORV_CALLEE GetNodeAttr(const int32_t* num, const int16_t* attr, float* val) {
    attr_by_index("GetNodeAttr", standin::kNode, num, attr, val);
}
void ORV_CALLEE GetLinkAttr(const int32_t* num, const int16_t* attr, float* val) {
    attr_by_index("GetLinkAttr", standin::kBranch, num, attr, val);
}
float ORV_CALLEE GetTankAttr(const int32_t* num, const int16_t* attr, float* val) {
    attr_by_index("GetTankAttr", standin::kTank, num, attr, val);
    // The entry's own result is not the attribute value.
    return result("GetTankAttr", -1.0f);
}

// Each of x, y, z and dz (positions 1 to 4) can be overridden on its own. For an unknown id the
// built-in writes nothing, so those keep the caller's values.
void ORV_CALLEE NodePosbyID(const char* sid, double* x, double* y, float* z, float* dz, int32_t len_sid) {
    Rec("NodePosbyID").s(sid, len_sid).d(x).d(y).f(z).f(dz).len(len_sid);
    const standin::Node* n = g_net.node(key(sid, len_sid));
    put("NodePosbyID", 1, x, sizeof *x, [&] { if (n) *x = n->x; });
    put("NodePosbyID", 2, y, sizeof *y, [&] { if (n) *y = n->y; });
    put("NodePosbyID", 3, z, sizeof *z, [&] { if (n) *z = n->z; });
    put("NodePosbyID", 4, dz, sizeof *dz, [&] { if (n) *dz = n->dz; });
}

// ------------------------------------------------------------ simulation and series

#ifndef STANDIN_INCOMPLETE
// The incomplete variant lacks this one entry, so that a module binding it
// cannot be loaded.
int32_t ORV_CALLEE SolveH() {
    // Sets the solved flag; the status is 0 unless overridden.
    Rec r("SolveH");
    g_net.solved = true;
    return result("SolveH", 0);
}
#endif

int32_t ORV_CALLEE GetNbValProfilResultat() {
    Rec r("GetNbValProfilResultat");
    return result("GetNbValProfilResultat", standin::kSteps);
}

// tmin is 0 and tmax is kStep times (kSteps - 1), the time of the last step when steps start at 0.
// The result is the step count.
int32_t ORV_CALLER GetDateMinMax(float* tmin, float* tmax) {
    Rec("GetDateMinMax").f(tmin).f(tmax);
    put("GetDateMinMax", 0, tmin, sizeof *tmin, [&] { *tmin = 0.0f; });
    put("GetDateMinMax", 1, tmax, sizeof *tmax, [&] { *tmax = standin::kStep * (standin::kSteps - 1); });
    return result("GetDateMinMax", standin::kSteps);
}

// Only the node type has water-quality steps. Any other type gives a count of 0 and a tmax of 0
// rather than a negative span.
int32_t ORV_CALLER GetWQTSInfo(const int32_t* typelt, float* tmax) {
    Rec("GetWQTSInfo").i(typelt).f(tmax);
    int32_t n = *typelt == standin::kNode ? standin::kWqSteps : 0;
    put("GetWQTSInfo", 1, tmax, sizeof *tmax, [&] { *tmax = n ? standin::kStep * (n - 1) : 0.0f; });
    return result("GetWQTSInfo", n);
}

namespace {
// nbval, taken as 0 when negative, bounds both arrays. The network fills at most room values, and
// test bytes for vec_tim (position 4) and vec_val (position 5) are cut to room floats before they
// overlay those values. The count returned is what the network delivered, even when test bytes
// replaced the values.
int32_t series(const char* entry, bool measured, const int32_t* typelt, const char* sid, const char* sattr,
               const int32_t* nbval, float* vec_tim, float* vec_val, const float* interval, int32_t ls, int32_t la) {
    Rec(entry).i(typelt).s(sid, ls).s(sattr, la).i(nbval).f(interval).len(ls).len(la);
    std::size_t room = cap(*nbval);
    int32_t delivered =
        g_net.series(*typelt, key(sid, ls), key(sattr, la), measured, *interval, room, vec_tim, vec_val);
    // a test's bytes go over the built-in series
    apply(entry, 4, vec_tim, room * sizeof(float));
    apply(entry, 5, vec_val, room * sizeof(float));
    return result(entry, delivered);
}
}  // namespace

// Computed series: measured is false.
int32_t ORV_CALLEE TSValbyId(const int32_t* typelt, const char* sid, const char* sattr, const int32_t* nbval,
                             float* vec_tim, float* vec_val, const float* interval, int32_t ls, int32_t la) {
    return series("TSValbyId", false, typelt, sid, sattr, nbval, vec_tim, vec_val, interval, ls, la);
}

// Gives the number of measured values for the element and attribute, before any series is read.
int32_t ORV_CALLEE NbMesbyId(const int32_t* typelt, const char* sid, const char* sattr, int32_t ls, int32_t la) {
    Rec("NbMesbyId").i(typelt).s(sid, ls).s(sattr, la).len(ls).len(la);
    return result("NbMesbyId", g_net.measured_count(*typelt, key(sid, ls), key(sattr, la)));
}

// Measured series, sharing every step of series() with TSValbyId.
int32_t ORV_CALLEE TSMesbyId(const int32_t* typelt, const char* sid, const char* sattr, const int32_t* nbval,
                             float* vec_tim, float* vec_val, const float* interval, int32_t ls, int32_t la) {
    return series("TSMesbyId", true, typelt, sid, sattr, nbval, vec_tim, vec_val, interval, ls, la);
}

}  // extern "C"
