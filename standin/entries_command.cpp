// Stand-in entries: the command language.
#include "core.hpp"
#include "shared.hpp"

namespace standin {

// Only queues: the command, without its trailing blanks, is copied into the network's queue, and
// nothing runs until commit_commands empties it.
void queue_command(const char* entry, const char* scmd, std::int32_t len_scmd) {
    Rec(entry).s(scmd, len_scmd).len(len_scmd);
    g_net.queued.emplace_back(key(scmd, len_scmd));
}

// The queued text is the keyword for mprinc, one blank, then the trimmed command; mmodul, word and
// extmode reach only the log.
void generate_command(const char* entry, const std::int32_t* mprinc, const std::int32_t* mmodul,
                      const std::int32_t* word, const char* scmd, const std::int32_t* extmode, std::int32_t len_scmd) {
    Rec(entry).i(mprinc).i(mmodul).i(word).s(scmd, len_scmd).i(extmode).len(len_scmd);
    g_net.queued.push_back(std::string(keyword_of(*mprinc)).append(" ").append(key(scmd, len_scmd)));
}

// Empties the queue without running what it holds; the built-in status is 0, and flg is only
// logged.
std::int32_t commit_commands(const char* entry, const std::int32_t* flg) {
    Rec(entry).i(flg);
    auto n = static_cast<std::int32_t>(g_net.queued.size());
    g_net.queued.clear();
    return result(entry, n >= 0 ? 0 : 1);
}

// The command is neither run nor queued; a zero or negative length gives status 1, any other
// length 0.
std::int32_t run_command(const char* entry, const char* scmd, std::int32_t len_scmd) {
    Rec(entry).s(scmd, len_scmd).len(len_scmd);
    return result(entry, len_scmd > 0 ? 0 : 1);
}

// Status 2 when the file name has no length, else 0; args is only logged, and no file is read.
std::int32_t run_command_file(const char* entry, const char* filename, const char* args, std::int32_t len_filename,
                              std::int32_t len_args) {
    Rec(entry).s(filename, len_filename).s(args, len_args).len(len_filename).len(len_args);
    return result(entry, len_filename > 0 ? 0 : 2);
}

}  // namespace standin

using namespace standin;

extern "C" {

void ORV_CALLEE CmdAddForExec(const char* scmd, int32_t len_scmd) { queue_command("CmdAddForExec", scmd, len_scmd); }

void ORV_CALLEE CmdGen(const int32_t* mprinc, const int32_t* mmodul, const int32_t* word, const char* scmd,
                       const int32_t* extmode, int32_t len_scmd) {
    generate_command("CmdGen", mprinc, mmodul, word, scmd, extmode, len_scmd);
}

// An unknown number returns before either put, so even bytes a test set for ln or sout are not
// written; the record is still logged when Rec goes out of scope. A 7-character keyword in a width
// of 4 gives ln 4 and its first four characters.
void ORV_CALLER cOrvKeyword(const int32_t* dict, int32_t* ln, char* sout, int32_t width) {
    Rec("cOrvKeyword").i(dict).i(ln).s(sout, width).len(width);
    std::string_view k = standin::keyword_of(*dict);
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

// Only the field is written, blank-padded to the width; no length comes back.
void ORV_CALLEE GetAttr(const int32_t* isym, char* sout, int32_t width) {
    Rec("GetAttr").i(isym).s(sout, width).len(width);
    std::string_view a = standin::attribute_symbol(*isym);
    if (a.empty()) return;
    put("GetAttr", 1, sout, cap(width), [&] { fill(sout, width, a); });
}

int32_t ORV_CALLEE CmdCommit(const int32_t* flg) { return commit_commands("CmdCommit", flg); }

int32_t ORV_CALLEE CmdExec(const char* scmd, int32_t len_scmd) { return run_command("CmdExec", scmd, len_scmd); }

int32_t ORV_CALLEE ReadExecCmdFile(const char* filename, const char* args, int32_t len_filename, int32_t len_args) {
    return run_command_file("ReadExecCmdFile", filename, args, len_filename, len_args);
}

}  // extern "C"
