// Engine entries, declared once for the binding and the stand-in engine.
//
// Every argument goes by address; the lengths of character arguments (or
// the fixed widths of character fields that the engine fills) follow all
// other arguments, by value. No entry takes a model handle: the engine
// holds a single model.
//
// On 32-bit Windows most entries pop their own arguments (stdcall); the
// entries whose names start with a lower-case `c`, and GetDateMinMax,
// GetNbCoudes and GetWQTSInfo, leave that to the caller (cdecl). Elsewhere
// there is one convention and both macros are empty.
#ifndef BINDING_ENGINE_HPP
#define BINDING_ENGINE_HPP

#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define ORV_CALLEE __stdcall
#define ORV_CALLER __cdecl
#else
#define ORV_CALLEE
#define ORV_CALLER
#endif

#if defined(ORV_BUILDING_ENGINE)
#define ORV_API __attribute__((visibility("default")))
#else
#define ORV_API
#endif

extern "C" {

// --- engine control
ORV_API int32_t ORV_CALLEE VBOpenOrvana();
ORV_API int32_t ORV_CALLEE VBOpenOrvanaFld(const char* folder, int32_t len_folder);
ORV_API void ORV_CALLEE VBCloseOrvana();
ORV_API int32_t ORV_CALLEE SetBatchMode(const int32_t* batch);
ORV_API void ORV_CALLER cChangeWorkFolder(const char* folder, int8_t* exists, int32_t len_folder);

// --- command language
ORV_API void ORV_CALLEE CmdAddForExec(const char* scmd, int32_t len_scmd);
ORV_API void ORV_CALLEE CmdGen(const int32_t* mprinc, const int32_t* mmodul, const int32_t* word,
                               const char* scmd, const int32_t* extmode, int32_t len_scmd);
ORV_API void ORV_CALLER cOrvKeyword(const int32_t* dict, int32_t* ln, char* sout, int32_t width);
ORV_API void ORV_CALLER cOrvModuleKW(const int32_t* mprinc, const int32_t* mmodul, int32_t* ln,
                                     char* sout, int32_t width);
ORV_API void ORV_CALLEE GetAttr(const int32_t* isym, char* sout, int32_t width);
ORV_API int32_t ORV_CALLEE CmdCommit(const int32_t* flg);
ORV_API int32_t ORV_CALLEE CmdExec(const char* scmd, int32_t len_scmd);
ORV_API int32_t ORV_CALLEE ReadExecCmdFile(const char* filename, const char* args,
                                           int32_t len_filename, int32_t len_args);

// --- element attributes
ORV_API int32_t ORV_CALLEE GetNbObjects(const int32_t* typelt);
ORV_API void ORV_CALLEE GetElementIndex(const int32_t* typelt, const char* sid, int32_t* num,
                                        int32_t len_sid);
ORV_API float ORV_CALLEE NodeValbyID(const char* sid, const char* sattr, int32_t len_sid,
                                     int32_t len_sattr);
ORV_API float ORV_CALLEE LinkValbyID(const char* sid, const char* sattr, int32_t len_sid,
                                     int32_t len_sattr);
ORV_API float ORV_CALLEE MeanValbyID(const char* sid, const char* sattr, int32_t len_sid,
                                     int32_t len_sattr);
ORV_API float ORV_CALLEE TankValbyID(const char* sid, const char* sattr, int32_t len_sid,
                                     int32_t len_sattr);
ORV_API int16_t ORV_CALLEE GetIndexAttr(const char* sattr, int32_t len_sattr);
ORV_API void ORV_CALLEE GetNodeAttr(const int32_t* num, const int16_t* attr, float* val);
ORV_API void ORV_CALLEE GetLinkAttr(const int32_t* num, const int16_t* attr, float* val);
ORV_API float ORV_CALLEE GetTankAttr(const int32_t* num, const int16_t* attr, float* val);
ORV_API void ORV_CALLEE NodePosbyID(const char* sid, double* x, double* y, float* z, float* dz,
                                    int32_t len_sid);

// --- simulation run and result series
ORV_API int32_t ORV_CALLEE SolveH();
ORV_API int32_t ORV_CALLEE GetNbValProfilResultat();
ORV_API int32_t ORV_CALLER GetDateMinMax(float* tmin, float* tmax);
ORV_API int32_t ORV_CALLER GetWQTSInfo(const int32_t* typelt, float* tmax);
ORV_API int32_t ORV_CALLEE TSValbyId(const int32_t* typelt, const char* sid, const char* sattr,
                                     const int32_t* nbval, float* vec_tim, float* vec_val,
                                     const float* interval, int32_t len_sid, int32_t len_sattr);
ORV_API int32_t ORV_CALLEE NbMesbyId(const int32_t* typelt, const char* sid, const char* sattr,
                                     int32_t len_sid, int32_t len_sattr);
ORV_API int32_t ORV_CALLEE TSMesbyId(const int32_t* typelt, const char* sid, const char* sattr,
                                     const int32_t* nbval, float* vec_tim, float* vec_val,
                                     const float* interval, int32_t len_sid, int32_t len_sattr);

// --- identifiers and selections

// --- branch geometry

// --- branch and node queries

// --- demand and device series

// --- calibration and units

// --- demand codes

// --- table and simulation info

// --- water quality

// --- model edits and SHL
ORV_API int32_t ORV_CALLEE fSaveFile(const char* sfile, const char* sversion, int32_t len_sfile,
                                     int32_t len_sversion);
ORV_API int32_t ORV_CALLER cSetDensity(const int32_t* nbval, const float* tval, const float* dval);
ORV_API void ORV_CALLER cSHLTableEntry(const char* shlid, const float* shl, const char* comment, int32_t* istat,
                                       int32_t len_shlid, int32_t len_comment);
ORV_API void ORV_CALLER cAddSHL(const char* sid, const char* shlid, const int32_t* shl, int32_t len_sid,
                                int32_t len_shlid);
ORV_API void ORV_CALLER cModSHL(const char* sid, const char* shlid, const int32_t* shl, int32_t len_sid,
                                int32_t len_shlid);
ORV_API void ORV_CALLER cClearSHL(const char* sid, const char* shlid, int32_t len_sid, int32_t len_shlid);
ORV_API int32_t ORV_CALLEE SetBranchAttr(const int32_t* num, const int16_t* attr, const float* val);
ORV_API int32_t ORV_CALLEE SetNodeAttr(const int32_t* num, const int16_t* attr, const float* val);

// --- bulk results and statistics
ORV_API void ORV_CALLER cGetAll(const int32_t* typelt, const char* attr, const int32_t* nbval, float* vect,
                                int32_t len_attr);
ORV_API void ORV_CALLER cGetAllMinMax(const int32_t* typelt, const char* attr, const int32_t* nbval, float* tmin,
                                      float* vmin, float* tmax, float* vmax, float* vmoy, int32_t len_attr);
ORV_API void ORV_CALLER cQuantiles(const int32_t* typres, const char* sattr, const int32_t* nqtl, const float* qtl,
                                   const int32_t* lres, const int32_t* bufres, float* tabres, int32_t len_sattr);
ORV_API void ORV_CALLER cSQuantiles(const char* sel, const char* sattr, const int32_t* nqtl, const float* qtl,
                                    const int32_t* lres, float* tabres, int32_t len_sel, int32_t len_sattr);
ORV_API void ORV_CALLER cDuree_Cumulee(const int32_t* typres, const char* sattr, const char* sop,
                                       const float* seuil, const int32_t* lres, const int32_t* bufres,
                                       float* tabres, int32_t len_sattr, int32_t len_sop);
ORV_API void ORV_CALLER cSDuree_Cumulee(const char* sel, const char* sattr, const char* sop, const float* seuil,
                                        const int32_t* lres, float* tabres, int32_t len_sel, int32_t len_sattr,
                                        int32_t len_sop);

}  // extern "C"

#endif
