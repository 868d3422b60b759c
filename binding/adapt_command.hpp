// The engine's command language: queue, generate, commit and run commands,
// and look up keyword texts.
#ifndef BINDING_ADAPT_COMMAND_HPP
#define BINDING_ADAPT_COMMAND_HPP

#include "adapt_common.hpp"
#include "engine.hpp"

namespace binding::adapt {

// The text goes to CmdAddForExec with its length; no status comes back to the caller, unlike cmd
// and commit.
inline void addcmd(const char* scmd, i32 len_scmd) { CmdAddForExec(scmd, len_scmd); }

inline void gencmd(const i32* mprinc, const i32* mmodul, const i32* word, const char* scmd, const i32* extmode,
                   i32 len_scmd) {
    CmdGen(mprinc, mmodul, word, scmd, extmode, len_scmd);
}

// The engine gets the caller's width as given and writes the text into sout and a length into ln.
inline void keyword(const i32* dict, i32* ln, char* sout, i32 width) { cOrvKeyword(dict, ln, sout, width); }

inline void modulekeyword(const i32* mprinc, const i32* mmodul, i32* ln, char* sout, i32 width) {
    cOrvModuleKW(mprinc, mmodul, ln, sout, width);
}

inline void attrkeyword(const i32* isym, char* sout, i32 width) { GetAttr(isym, sout, width); }

inline void commit(const i32* flg, i32* istat) { *istat = CmdCommit(flg); }

// The status of a single command is CmdExec's return value, written through istat.
inline void cmd(const char* scmd, i32* istat, i32 len_scmd) { *istat = CmdExec(scmd, len_scmd); }

// Both texts travel with their lengths, filename's first; the status is ReadExecCmdFile's return
// value.
inline void cmdfile(const char* filename, const char* args, i32* istat, i32 len_filename, i32 len_args) {
    *istat = ReadExecCmdFile(filename, args, len_filename, len_args);
}

}  // namespace binding::adapt

#endif
