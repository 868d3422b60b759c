// Stand-in entries: the command language.
#include "core.hpp"

using namespace standin;

extern "C" {

void ORV_CALLEE CmdAddForExec(const char* scmd, int32_t len_scmd) {
    Rec("CmdAddForExec").s(scmd, len_scmd).len(len_scmd);
    g_net.queued.push_back(key(scmd, len_scmd));
}

void ORV_CALLEE CmdGen(const int32_t* mprinc, const int32_t* mmodul, const int32_t* word, const char* scmd,
                       const int32_t* extmode, int32_t len_scmd) {
    Rec("CmdGen").i(mprinc).i(mmodul).i(word).s(scmd, len_scmd).i(extmode).len(len_scmd);
    g_net.queued.push_back(standin::keyword_of(*mprinc) + " " + key(scmd, len_scmd));
}

void ORV_CALLER cOrvKeyword(const int32_t* dict, int32_t* ln, char* sout, int32_t width) {
    Rec("cOrvKeyword").i(dict).i(ln).s(sout, width).len(width);
    std::string k = standin::keyword_of(*dict);
    if (k.empty()) return;  // unknown number: nothing written
    put("cOrvKeyword", 1, ln, sizeof *ln, [&] { *ln = static_cast<int32_t>(std::min<std::size_t>(k.size(), cap(width))); });
    put("cOrvKeyword", 2, sout, cap(width), [&] { fill(sout, width, k); });
}

void ORV_CALLER cOrvModuleKW(const int32_t* mprinc, const int32_t* mmodul, int32_t* ln, char* sout, int32_t width) {
    Rec("cOrvModuleKW").i(mprinc).i(mmodul).i(ln).s(sout, width).len(width);
    std::string k = standin::module_keyword_of(*mprinc, *mmodul);
    if (k.empty()) return;
    put("cOrvModuleKW", 2, ln, sizeof *ln, [&] { *ln = static_cast<int32_t>(std::min<std::size_t>(k.size(), cap(width))); });
    put("cOrvModuleKW", 3, sout, cap(width), [&] { fill(sout, width, k); });
}

void ORV_CALLEE GetAttr(const int32_t* isym, char* sout, int32_t width) {
    Rec("GetAttr").i(isym).s(sout, width).len(width);
    std::string a = standin::attribute_symbol(*isym);
    if (a.empty()) return;
    put("GetAttr", 1, sout, cap(width), [&] { fill(sout, width, a); });
}

int32_t ORV_CALLEE CmdCommit(const int32_t* flg) {
    Rec("CmdCommit").i(flg);
    auto n = static_cast<int32_t>(g_net.queued.size());
    g_net.queued.clear();
    return result("CmdCommit", n >= 0 ? 0 : 1);
}

int32_t ORV_CALLEE CmdExec(const char* scmd, int32_t len_scmd) {
    Rec("CmdExec").s(scmd, len_scmd).len(len_scmd);
    return result("CmdExec", len_scmd > 0 ? 0 : 1);
}

int32_t ORV_CALLEE ReadExecCmdFile(const char* filename, const char* args, int32_t len_filename, int32_t len_args) {
    Rec("ReadExecCmdFile").s(filename, len_filename).s(args, len_args).len(len_filename).len(len_args);
    return result("ReadExecCmdFile", len_filename > 0 ? 0 : 2);
}

}  // extern "C"
