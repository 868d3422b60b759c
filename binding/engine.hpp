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
ORV_API int32_t ORV_CALLEE GetIdElem(const int32_t* typelt, const int32_t* num, char* sid, int32_t width);
ORV_API int32_t ORV_CALLEE StrAttrbyID(const int32_t* typelt, const char* sid, const char* sattr, char* str,
                                       int32_t len_sid, int32_t len_sattr, int32_t width);
ORV_API int32_t ORV_CALLEE StrAttrbyNum(const int32_t* typelt, const int32_t* num, const char* sattr, char* str,
                                        int32_t len_sattr, int32_t width);
ORV_API int32_t ORV_CALLEE SelectLen(const char* sname, int32_t* nbelt, int32_t* typelt, int32_t len_sname);
ORV_API int32_t ORV_CALLEE Selection(const int32_t* nbelt, int32_t* selbuf);

// --- branch geometry
ORV_API int16_t ORV_CALLER GetNbCoudes(const int32_t* index);
ORV_API int32_t ORV_CALLEE LinkXYZV(const char* sid, const char* attr, const int32_t* nbval, double* xb,
                                    double* yb, float* zb, float* vb, int32_t len_sid, int32_t len_attr);
ORV_API int32_t ORV_CALLEE LinkXYZDV(const char* sid, const char* attr, const int32_t* nbval, double* xb,
                                     double* yb, float* zb, float* vb, int32_t len_sid, int32_t len_attr);
ORV_API int32_t ORV_CALLEE LinkBBox(const char* sid, double* xmin, double* xmax, double* ymin, double* ymax,
                                    int32_t len_sid);

// --- branch and node queries
ORV_API void ORV_CALLER cGetLinkNodes(const int32_t* iarc, int32_t* ni, int32_t* nf);
ORV_API void ORV_CALLEE GetSymmetricNodeID(const char* sid, char* sids, int32_t len_sid, int32_t width);
ORV_API void ORV_CALLEE GetDistLink(const char* sid, const double* xp, const double* yp, double* d, double* s1,
                                   double* s2, int32_t* ierr, int32_t len_sid);
// Reads `sid` up to its terminating NUL: no length follows.
ORV_API void ORV_CALLER cShearStr(const char* sid, const float* v, float* s, float* ds);

// --- demand and device series

// --- calibration and units

// --- demand codes

// --- table and simulation info

// --- water quality

// --- model edits and SHL

// --- bulk results and statistics

}  // extern "C"

#endif
