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
// Expands to stdcall, under which the called entry removes its own arguments from the stack. A
// declaration whose convention differs from the engine's leaves the stack pointer wrong after
// every call, so each entry must carry the macro that matches how the engine built it.
#define ORV_CALLEE __stdcall
// Expands to cdecl, under which the caller removes the arguments once the call returns. On every
// other target both macros are empty and the compiler's single convention applies.
#define ORV_CALLER __cdecl
#else
#define ORV_CALLEE
#define ORV_CALLER
#endif

// An ELF engine exports what it marks; a Windows engine exports what its
// module-definition file lists (binding/def).
#if defined(ORV_BUILDING_ENGINE) && !defined(_WIN32)
#define ORV_API __attribute__((visibility("default")))
#else
#define ORV_API
#endif

extern "C" {

// --- engine control
ORV_API int32_t ORV_CALLEE VBOpenOrvana();
// Takes the folder with its length by value after it, while VBOpenOrvana takes nothing; both
// return an int32.
ORV_API int32_t ORV_CALLEE VBOpenOrvanaFld(const char* folder, int32_t len_folder);
ORV_API void ORV_CALLEE VBCloseOrvana();
// Takes the flag by address and returns int32. The older cSetBatchMode has the same argument list.
ORV_API int32_t ORV_CALLEE SetBatchMode(const int32_t* batch);
// `exists` is a non-const int8_t, so the caller must pass one byte of storage, not an int32.
ORV_API void ORV_CALLER cChangeWorkFolder(const char* folder, int8_t* exists, int32_t len_folder);

// --- command language
ORV_API void ORV_CALLEE CmdAddForExec(const char* scmd, int32_t len_scmd);
// The length of scmd comes last, after extmode, even though scmd comes before extmode. Lengths
// follow all other arguments, not the string they measure.
ORV_API void ORV_CALLEE CmdGen(const int32_t* mprinc, const int32_t* mmodul, const int32_t* word,
                               const char* scmd, const int32_t* extmode, int32_t len_scmd);
// `width` is the capacity of sout, given by value; `ln` goes by address, unlike width.
ORV_API void ORV_CALLER cOrvKeyword(const int32_t* dict, int32_t* ln, char* sout, int32_t width);
// Same shape as cOrvKeyword, with the module pair placed ahead of ln.
ORV_API void ORV_CALLER cOrvModuleKW(const int32_t* mprinc, const int32_t* mmodul, int32_t* ln,
                                     char* sout, int32_t width);
// Unlike cOrvKeyword, nothing else comes back with the field: only the field and its width are
// passed.
ORV_API void ORV_CALLEE GetAttr(const int32_t* isym, char* sout, int32_t width);
ORV_API int32_t ORV_CALLEE CmdCommit(const int32_t* flg);
// Takes one command string and returns int32; CmdAddForExec takes the same string form and returns
// nothing.
ORV_API int32_t ORV_CALLEE CmdExec(const char* scmd, int32_t len_scmd);
// The two lengths follow in the order of the strings they belong to: len_filename, then len_args.
ORV_API int32_t ORV_CALLEE ReadExecCmdFile(const char* filename, const char* args,
                                           int32_t len_filename, int32_t len_args);

// --- element attributes
ORV_API int32_t ORV_CALLEE GetNbObjects(const int32_t* typelt);
// The index is written into num. The older cGetIndexElemByID returns it instead, so an adapter
// that fills num from the older entry has to store that result itself.
ORV_API void ORV_CALLEE GetElementIndex(const int32_t* typelt, const char* sid, int32_t* num,
                                        int32_t len_sid);
// The result is a float returned by value. These four ValbyID entries share one argument list, and
// the older set declares cNodeValbyID, cBranchValbyID, cMeanValbyID and cRsvValbyID with the same
// list under cdecl.
ORV_API float ORV_CALLEE NodeValbyID(const char* sid, const char* sattr, int32_t len_sid,
                                     int32_t len_sattr);
ORV_API float ORV_CALLEE LinkValbyID(const char* sid, const char* sattr, int32_t len_sid,
                                     int32_t len_sattr);
ORV_API float ORV_CALLEE MeanValbyID(const char* sid, const char* sattr, int32_t len_sid,
                                     int32_t len_sattr);
ORV_API float ORV_CALLEE TankValbyID(const char* sid, const char* sattr, int32_t len_sid,
                                     int32_t len_sattr);
// Its int16_t result has the type that GetNodeAttr, GetLinkAttr, GetTankAttr, SetNodeAttr and
// SetBranchAttr take by address as attr, so it passes to them without narrowing.
ORV_API int16_t ORV_CALLEE GetIndexAttr(const char* sattr, int32_t len_sattr);
ORV_API void ORV_CALLEE GetNodeAttr(const int32_t* num, const int16_t* attr, float* val);
ORV_API void ORV_CALLEE GetLinkAttr(const int32_t* num, const int16_t* attr, float* val);
// Unlike GetNodeAttr and GetLinkAttr, this entry both returns a float and has a non-const val.
ORV_API float ORV_CALLEE GetTankAttr(const int32_t* num, const int16_t* attr, float* val);
// x and y are double while z and dz are float, so the four outputs need storage of two widths.
ORV_API void ORV_CALLEE NodePosbyID(const char* sid, double* x, double* y, float* z, float* dz,
                                    int32_t len_sid);

// --- simulation run and result series
ORV_API int32_t ORV_CALLEE SolveH();
ORV_API int32_t ORV_CALLEE GetNbValProfilResultat();
// tmin and tmax go by address and the result is int32. There are no strings, so no lengths follow.
ORV_API int32_t ORV_CALLER GetDateMinMax(float* tmin, float* tmax);
ORV_API int32_t ORV_CALLER GetWQTSInfo(const int32_t* typelt, float* tmax);
// `interval` goes by address, like every argument except the trailing lengths; vec_tim and vec_val
// are float arrays provided by the caller.
ORV_API int32_t ORV_CALLEE TSValbyId(const int32_t* typelt, const char* sid, const char* sattr,
                                     const int32_t* nbval, float* vec_tim, float* vec_val,
                                     const float* interval, int32_t len_sid, int32_t len_sattr);
// Takes the same typelt, sid and sattr as TSMesbyId, without the arrays, nbval or interval.
ORV_API int32_t ORV_CALLEE NbMesbyId(const int32_t* typelt, const char* sid, const char* sattr,
                                     int32_t len_sid, int32_t len_sattr);
// Same argument list as TSValbyId. cTSValbyId and cTSMesbyId in the older set repeat it under
// cdecl.
ORV_API int32_t ORV_CALLEE TSMesbyId(const int32_t* typelt, const char* sid, const char* sattr,
                                     const int32_t* nbval, float* vec_tim, float* vec_val,
                                     const float* interval, int32_t len_sid, int32_t len_sattr);

// --- identifiers and selections
ORV_API int32_t ORV_CALLEE GetIdElem(const int32_t* typelt, const int32_t* num, char* sid, int32_t width);
// Two input lengths, then the output width: len_sid, len_sattr, width, in the order of sid, sattr
// and str.
ORV_API int32_t ORV_CALLEE StrAttrbyID(const int32_t* typelt, const char* sid, const char* sattr, char* str,
                                       int32_t len_sid, int32_t len_sattr, int32_t width);
// Like StrAttrbyID with num in place of sid, so only one length precedes the width.
ORV_API int32_t ORV_CALLEE StrAttrbyNum(const int32_t* typelt, const int32_t* num, const char* sattr, char* str,
                                        int32_t len_sattr, int32_t width);
// nbelt and typelt are both non-const. The older cSelectLen has the same list.
ORV_API int32_t ORV_CALLEE SelectLen(const char* sname, int32_t* nbelt, int32_t* typelt, int32_t len_sname);
ORV_API int32_t ORV_CALLEE Selection(const int32_t* nbelt, int32_t* selbuf);

// --- branch geometry
ORV_API int16_t ORV_CALLER GetNbCoudes(const int32_t* index);
// LinkXYZV and LinkXYZDV share one argument list: nbval by address, x and y as double arrays, z
// and v as float arrays, then the two lengths.
ORV_API int32_t ORV_CALLEE LinkXYZV(const char* sid, const char* attr, const int32_t* nbval, double* xb,
                                    double* yb, float* zb, float* vb, int32_t len_sid, int32_t len_attr);
ORV_API int32_t ORV_CALLEE LinkXYZDV(const char* sid, const char* attr, const int32_t* nbval, double* xb,
                                     double* yb, float* zb, float* vb, int32_t len_sid, int32_t len_attr);
ORV_API int32_t ORV_CALLEE LinkBBox(const char* sid, double* xmin, double* xmax, double* ymin, double* ymax,
                                    int32_t len_sid);

// --- branch and node queries
ORV_API void ORV_CALLER cGetLinkNodes(const int32_t* iarc, int32_t* ni, int32_t* nf);
// The input's length comes before the output's width: len_sid measures sid, and width sizes sids.
ORV_API void ORV_CALLEE GetSymmetricNodeID(const char* sid, char* sids, int32_t len_sid, int32_t width);
// xp and yp are const, while d, s1, s2 and ierr are not. One length follows, for sid.
ORV_API void ORV_CALLEE GetDistLink(const char* sid, const double* xp, const double* yp, double* d, double* s1,
                                   double* s2, int32_t* ierr, int32_t len_sid);
// Reads `sid` up to its terminating NUL: no length follows.
ORV_API void ORV_CALLER cShearStr(const char* sid, const float* v, float* s, float* ds);

// --- demand and device series
// NBTSDemand, NBTSDevice and TSDevice kept their names when their argument
// lists changed; the older entry set declares its own forms.
#ifndef ORV_OLDER_ENTRIES
ORV_API void ORV_CALLEE NBTSDemand(const char* scode, int32_t* nbval, int32_t len_scode);
// Takes nbval by address. The older form returns the count instead, and the earlier device_tslen
// adapter stores that result into nbval, so both generations present the same argument shape to
// its callers.
ORV_API void ORV_CALLEE NBTSDevice(const char* sid, const char* sattr, int32_t* nbval, int32_t len_sid,
                                   int32_t len_sattr);
// `interval` sits between nbval and vec_tim, and the values are float. The last argument is a
// field width, not a length: the earlier device_ts adapter passes common::kSzAcode there, together
// with an acode built by common::acode_field.
ORV_API int32_t ORV_CALLEE TSDevice(const char* sid, const char* acode, const int32_t* nbval,
                                    const float* interval, float* vec_tim, float* vec_val, int32_t* mode,
                                    int32_t len_sid, int32_t width_acode);
#endif
// Like NBTSDemand with a zone string added; its two lengths follow in the order scode, szone.
ORV_API void ORV_CALLEE NBTSDemandCZ(const char* scode, const char* szone, int32_t* nbval, int32_t len_scode,
                                     int32_t len_szone);
ORV_API int32_t ORV_CALLEE TSDemand(const char* scode, const int32_t* nbval, float* vec_tim, float* vec_val,
                                    int32_t* mode, int32_t len_scode);
// TSDemand's list with szone after scode and its length after len_scode.
ORV_API int32_t ORV_CALLEE TSDemandCZ(const char* scode, const char* szone, const int32_t* nbval,
                                      float* vec_tim, float* vec_val, int32_t* mode, int32_t len_scode,
                                      int32_t len_szone);

// --- calibration and units
ORV_API void ORV_CALLER cSetIndCal(const float* seuilb, const float* seuiln, const float* seuilr);
// A float val and an int32 ival by address. The older cGetIndCal has the same list under cdecl.
ORV_API void ORV_CALLEE GetIndCal(const int32_t* typelt, const char* sid, float* val, int32_t* ival,
                                  int32_t len_sid);
// Six arguments by address and no strings, so no lengths follow.
ORV_API void ORV_CALLEE Umbrix_Summary(int32_t* iter, int32_t* iter100, float* fobjmin, float* fobj100,
                                       float* fobj0, float* flambda);
// len_varname measures the input and width_sval sizes the output field; len_val goes by address
// rather than by value.
ORV_API void ORV_CALLEE sGetSysVar(const char* varname, char* sval, int32_t* len_val, int32_t len_varname,
                                   int32_t width_sval);
// Same pattern as sGetSysVar: input length, then output width, with len_name by address.
ORV_API void ORV_CALLEE GetUnitName(const char* attr, char* att_name, int32_t* len_name, int32_t len_attr,
                                    int32_t width_att_name);
ORV_API float ORV_CALLEE GetUnitCoef(const char* attr, int32_t len_attr);

// --- demand codes
ORV_API int32_t ORV_CALLEE CSNodebyID(const char* sid, const char* scode, float* csm, int32_t len_sid,
                                      int32_t len_scode);
// Besides the count it takes szcod. The older cGetNbCsmPair has no szcod, which is why the earlier
// getcodedemandinit adapter returns the count alone.
ORV_API void ORV_CALLEE GetNbCsmPair(const char* sid, int32_t* nb, int32_t* szcod, int32_t len_sid);
ORV_API void ORV_CALLEE GetNextCsmPair(char* scode, float* csm, int32_t* length, int32_t width);
ORV_API void ORV_CALLEE GetUsedCodes(const int32_t* used_only, int32_t* nbc);
// Two non-const integers, nodecount and lncode, come ahead of the width of code.
ORV_API void ORV_CALLEE GetNextCodeCSMNodeCount(char* code, float* demand, int32_t* nodecount, int32_t* lncode,
                                                int32_t width);

// --- table and simulation info
#ifndef ORV_OLDER_ENTRIES
// The current generation takes the field's width by address, ahead of the
// field, and no hidden length; the older one has another argument list
// under the same name.
ORV_API int32_t ORV_CALLER cGetDateref(const int32_t* width, char* sdate);
#endif
ORV_API int32_t ORV_CALLEE GetNbTimeSteps();
// `ityp` goes by address between table and nbc; the only length follows, for table.
ORV_API void ORV_CALLEE GetNbTableEntry(const char* table, const int32_t* ityp, int32_t* nbc, int32_t len_table);
// Same shape as GetNextCsmPair: a field, its non-const companions, then the field's width.
ORV_API void ORV_CALLEE GetNextTableEntry(char* item, int32_t* ncount, int32_t* lnitem, int32_t width);
ORV_API void ORV_CALLEE GetNbSimErrDevice(int32_t* nbelt);
// `typelt` is non-const here, unlike in GetNbObjects, where it is const.
ORV_API void ORV_CALLEE GetNextSimErrDevice(char* item, int32_t* typelt, int32_t* lnitem, int32_t width);

// --- water quality
ORV_API int32_t ORV_CALLEE GetNBMaxWQcomp();
ORV_API int32_t ORV_CALLEE GetWQDataInit(const char* snode, int32_t* nvec, int32_t len_snode);
// Three output fields take three widths in the same order as the fields: w_snode, w_scode, w_attr.
ORV_API int32_t ORV_CALLEE GetWQData(const int32_t* nvecx, int32_t* nvec, float* tvec, float* cvec, char* snode,
                                     char* scode, char* attr, int32_t* lnod, int32_t* lcod, int32_t w_snode,
                                     int32_t w_scode, int32_t w_attr);

// --- model edits and SHL
ORV_API int32_t ORV_CALLEE fSaveFile(const char* sfile, const char* sversion, int32_t len_sfile,
                                     int32_t len_sversion);
// tval and dval are const arrays passed alongside nbval; there are no strings, so no lengths
// follow.
ORV_API int32_t ORV_CALLER cSetDensity(const int32_t* nbval, const float* tval, const float* dval);
// `shl` is a float here, while cAddSHL and cModSHL take an int32 shl.
ORV_API void ORV_CALLER cSHLTableEntry(const char* shlid, const float* shl, const char* comment, int32_t* istat,
                                       int32_t len_shlid, int32_t len_comment);
// cAddSHL and cModSHL share one list, with both lengths after the other three arguments, in the
// order sid, shlid.
ORV_API void ORV_CALLER cAddSHL(const char* sid, const char* shlid, const int32_t* shl, int32_t len_sid,
                                int32_t len_shlid);
ORV_API void ORV_CALLER cModSHL(const char* sid, const char* shlid, const int32_t* shl, int32_t len_sid,
                                int32_t len_shlid);
ORV_API void ORV_CALLER cClearSHL(const char* sid, const char* shlid, int32_t len_sid, int32_t len_shlid);
// num, attr and val are all const; the int32 result is the only thing returned.
ORV_API int32_t ORV_CALLEE SetBranchAttr(const int32_t* num, const int16_t* attr, const float* val);
ORV_API int32_t ORV_CALLEE SetNodeAttr(const int32_t* num, const int16_t* attr, const float* val);

// --- bulk results and statistics
ORV_API void ORV_CALLER cGetAll(const int32_t* typelt, const char* attr, const int32_t* nbval, float* vect,
                                int32_t len_attr);
// Five non-const floats follow nbval, and attr's length is last.
ORV_API void ORV_CALLER cGetAllMinMax(const int32_t* typelt, const char* attr, const int32_t* nbval, float* tmin,
                                      float* vmin, float* tmax, float* vmax, float* vmoy, int32_t len_attr);
// lres and bufres are const like qtl; tabres is the only non-const argument.
ORV_API void ORV_CALLER cQuantiles(const int32_t* typres, const char* sattr, const int32_t* nqtl, const float* qtl,
                                   const int32_t* lres, const int32_t* bufres, float* tabres, int32_t len_sattr);
// The selection form: sel takes the place of typres and bufres, so two lengths follow, sel's then
// sattr's.
ORV_API void ORV_CALLER cSQuantiles(const char* sel, const char* sattr, const int32_t* nqtl, const float* qtl,
                                    const int32_t* lres, float* tabres, int32_t len_sel, int32_t len_sattr);
// `sop` adds a third string after sattr, and its length comes after len_sattr.
ORV_API void ORV_CALLER cDuree_Cumulee(const int32_t* typres, const char* sattr, const char* sop,
                                       const float* seuil, const int32_t* lres, const int32_t* bufres,
                                       float* tabres, int32_t len_sattr, int32_t len_sop);
ORV_API void ORV_CALLER cSDuree_Cumulee(const char* sel, const char* sattr, const char* sop, const float* seuil,
                                        const int32_t* lres, float* tabres, int32_t len_sel, int32_t len_sattr,
                                        int32_t len_sop);

// --- older entry set: opening and closing
ORV_API int32_t ORV_CALLER cOpenOrvana();

// --- older entry set: commands, elements and series
ORV_API void ORV_CALLER cCloseOrvana();
// Same list as CmdAddForExec, but under cdecl the caller removes the arguments.
ORV_API void ORV_CALLER cCmdAddForExec(const char* scmd, int32_t len_scmd);
ORV_API void ORV_CALLER cCmdGen(const int32_t* mprinc, const int32_t* mmodul, const int32_t* word, const char* scmd,
                                const int32_t* extmode, int32_t len_scmd);
ORV_API int32_t ORV_CALLER cCmdCommit(const int32_t* flg);
ORV_API int32_t ORV_CALLER cCmdExec(const char* scmd, int32_t len_scmd);
// The older set splits file execution in two: this entry takes arguments, while cExecCmdFile takes
// only the file name.
ORV_API int32_t ORV_CALLER cExecCmdFileArgs(const char* filename, const char* args, int32_t len_filename,
                                            int32_t len_args);
ORV_API int32_t ORV_CALLER cExecCmdFile(const char* filename, int32_t len_filename);
ORV_API int32_t ORV_CALLER cGetNbObjects(const int32_t* typelt);
ORV_API float ORV_CALLER cNodeValbyID(const char* sid, const char* sattr, int32_t len_sid, int32_t len_sattr);
ORV_API int16_t ORV_CALLER cGetIndexAttr(const char* sattr, int32_t len_sattr);
ORV_API void ORV_CALLER cNodePosbyID(const char* sid, double* x, double* y, float* z, float* dz, int32_t len_sid);
ORV_API float ORV_CALLER cBranchValbyID(const char* sid, const char* sattr, int32_t len_sid, int32_t len_sattr);
ORV_API float ORV_CALLER cMeanValbyID(const char* sid, const char* sattr, int32_t len_sid, int32_t len_sattr);
ORV_API float ORV_CALLER cRsvValbyID(const char* sid, const char* sattr, int32_t len_sid, int32_t len_sattr);
// Same list as GetIdElem; the width of sid comes last.
ORV_API int32_t ORV_CALLER cGetIdElem(const int32_t* typelt, const int32_t* num, char* sid, int32_t width);
// The one c-entry that pops its own arguments.
ORV_API int32_t ORV_CALLEE cStrAttrbyNum(const int32_t* typelt, const int32_t* num, const char* sattr, char* str,
                                         int32_t len_sattr, int32_t width);
// Returns the element index instead of writing it.
ORV_API int32_t ORV_CALLER cGetIndexElemByID(const int32_t* typelt, const char* sid, int32_t len_sid);
// Same list as LinkXYZV, under cdecl; cBranchXYZDV below mirrors LinkXYZDV the same way.
ORV_API int32_t ORV_CALLER cBranchXYZV(const char* sid, const char* attr, const int32_t* nbval, double* xb,
                                       double* yb, float* zb, float* vb, int32_t len_sid, int32_t len_attr);
ORV_API int32_t ORV_CALLER cBranchXYZDV(const char* sid, const char* attr, const int32_t* nbval, double* xb,
                                        double* yb, float* zb, float* vb, int32_t len_sid, int32_t len_attr);
// Same list as cGetLinkNodes.
ORV_API void ORV_CALLER cGetBranchNodes(const int32_t* iarc, int32_t* ni, int32_t* nf);
ORV_API int32_t ORV_CALLER cTSValbyId(const int32_t* typelt, const char* sid, const char* sattr,
                                      const int32_t* nbval, float* vec_tim, float* vec_val, const float* interval,
                                      int32_t len_sid, int32_t len_sattr);
ORV_API int32_t ORV_CALLER cNbMesbyId(const int32_t* typelt, const char* sid, const char* sattr, int32_t len_sid,
                                      int32_t len_sattr);
ORV_API int32_t ORV_CALLER cTSMesbyId(const int32_t* typelt, const char* sid, const char* sattr,
                                      const int32_t* nbval, float* vec_tim, float* vec_val, const float* interval,
                                      int32_t len_sid, int32_t len_sattr);

// --- older entry set: demand codes, units and edits
ORV_API void ORV_CALLER cGetIndCal(const int32_t* typelt, const char* sid, float* val, int32_t* ival,
                                   int32_t len_sid);
// Same list as sGetSysVar; width_sval still follows len_varname.
ORV_API void ORV_CALLER cGetSysVar(const char* varname, char* sval, int32_t* len_val, int32_t len_varname,
                                   int32_t width_sval);
ORV_API void ORV_CALLER cGetUnitName(const char* attr, char* att_name, int32_t* len_name, int32_t len_attr,
                                     int32_t width_att_name);
ORV_API int32_t ORV_CALLER cCSNodebyID(const char* sid, const char* scode, float* csm, int32_t len_sid,
                                       int32_t len_scode);
// Same list as fSaveFile, under cdecl.
ORV_API int32_t ORV_CALLER cSaveFile(const char* sfile, const char* sversion, int32_t len_sfile,
                                     int32_t len_sversion);
// The earlier selectlen adapter hands this entry to common::selection_length rather than calling
// it directly.
ORV_API int32_t ORV_CALLER cSelectLen(const char* sname, int32_t* nbelt, int32_t* typelt, int32_t len_sname);
// The earlier select row makes selbuf an int32 array of nbelt elements.
ORV_API void ORV_CALLER cSelection(const int32_t* nbelt, int32_t* selbuf);
// The earlier getcodedemandall adapter calls this once per slot with width kSzSid, advancing scode
// by k times kSzSid. scode is therefore a flat run of nbval fields each kSzSid wide, and csm a run
// of nbval floats.
ORV_API void ORV_CALLER cGetNextCsmPair(char* scode, float* csm, int32_t* length, int32_t width);
// The earlier strattr_2014 adapter passes kSzSid as width, matching the kSzSid-wide str buffer its
// row declares.
ORV_API int32_t ORV_CALLER cStrAttrbyID(const int32_t* typelt, const char* sid, const char* sattr, char* str,
                                        int32_t len_sid, int32_t len_sattr, int32_t width);
// The earlier setbatchmode adapter stores this result in istat.
ORV_API int32_t ORV_CALLER cSetBatchMode(const int32_t* batch);
// The earlier solveh adapter stores this result in istat; SolveH takes the same empty list under
// stdcall.
ORV_API int32_t ORV_CALLER cSolveH();
// Opens the cursor over a node's (code, demand) pairs; writes their count.
ORV_API void ORV_CALLER cGetNbCsmPair(const char* sid, int32_t* nb, int32_t len_sid);

#ifdef ORV_OLDER_ENTRIES
// --- older forms of the entries whose argument lists changed
// The count comes back as the result; nothing is written.
ORV_API int32_t ORV_CALLEE NBTSDemand(const char* scode, int32_t len_scode);
// Before this call, the earlier device_tslen adapter passes sattr through common::symbol_or_blank,
// then stores the returned count into nbval.
ORV_API int32_t ORV_CALLEE NBTSDevice(const char* sid, const char* sattr, int32_t len_sid, int32_t len_sattr);
// No resampling interval yet, and the device's values come as int32.
ORV_API int32_t ORV_CALLEE TSDevice(const char* sid, const char* acode, const int32_t* nbval, float* vec_tim,
                                    int32_t* vec_val, int32_t* mode, int32_t len_sid, int32_t width_acode);
// The field first, then its width by value.
ORV_API int32_t ORV_CALLER cGetDateref(char* sdate, int32_t width);

#endif

}  // extern "C"

#endif
