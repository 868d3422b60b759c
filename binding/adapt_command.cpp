// The engine's command language: queue, generate, commit and run commands,
// and look up keyword texts.
#include "adapters.hpp"
#include "engine.hpp"

namespace binding::adapt {

// The text is only handed to CmdAddForExec with its length; no status comes back to the caller,
// unlike cmd and commit.
void addcmd(const char* scmd, i32 len_scmd) { CmdAddForExec(scmd, len_scmd); }

void gencmd(const i32* mprinc, const i32* mmodul, const i32* word, const char* scmd, const i32* extmode,
            i32 len_scmd) {
    CmdGen(mprinc, mmodul, word, scmd, extmode, len_scmd);
}

// The caller's width is passed on as given, unlike the table readers in adapt_codes.hpp, which
// substitute a fixed width.
void keyword(const i32* dict, i32* ln, char* sout, i32 width) { cOrvKeyword(dict, ln, sout, width); }

void modulekeyword(const i32* mprinc, const i32* mmodul, i32* ln, char* sout, i32 width) {
    cOrvModuleKW(mprinc, mmodul, ln, sout, width);
}

void attrkeyword(const i32* isym, char* sout, i32 width) { GetAttr(isym, sout, width); }

// The status is whatever CmdCommit returns; the flag goes by address.
void commit(const i32* flg, i32* istat) { *istat = CmdCommit(flg); }

void cmd(const char* scmd, i32* istat, i32 len_scmd) { *istat = CmdExec(scmd, len_scmd); }

void cmdfile(const char* filename, const char* args, i32* istat, i32 len_filename, i32 len_args) {
    *istat = ReadExecCmdFile(filename, args, len_filename, len_args);
}

}  // namespace binding::adapt
