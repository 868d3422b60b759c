// Routine adapters: each takes its slots by address, in the row's order,
// then the hidden lengths of its character slots by value. They call the
// engine and adjust what comes back; they never touch Python objects.
#ifndef BINDING_ADAPTERS_HPP
#define BINDING_ADAPTERS_HPP

#include <cstdint>

namespace binding::adapt {

using i32 = std::int32_t;

// engine control
void iniorv(i32* istat);
void iniorvfld(const char* folder, i32* istat, i32 len_folder);
void closeorv();
void batchmode(const i32* batch, i32* istat);
void cwfold(const char* folder, std::int8_t* exists, i32 len_folder);

// command language
void addcmd(const char* scmd, i32 len_scmd);
void gencmd(const i32* mprinc, const i32* mmodul, const i32* word, const char* scmd, const i32* extmode, i32 len_scmd);
void keyword(const i32* dict, i32* ln, char* sout, i32 width);
void modulekeyword(const i32* mprinc, const i32* mmodul, i32* ln, char* sout, i32 width);
void attrkeyword(const i32* isym, char* sout, i32 width);
void commit(const i32* flg, i32* istat);
void cmd(const char* scmd, i32* istat, i32 len_scmd);
void cmdfile(const char* filename, const char* args, i32* istat, i32 len_filename, i32 len_args);

// element attributes
void nbobjects(const i32* typelt, i32* nbelt);
void geteltindex(const i32* typelt, const char* sid, i32* num, i32 len_sid);
void nodeattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr);
void branchattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr);
void nodemeanattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr);
void rsvattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr);
void nnodeattr(const i32* num, const char* sattr, float* rval, i32 len_sattr);
void nlinkattr(const i32* num, const char* sattr, float* val, i32 len_sattr);
void ntankattr(const i32* num, const char* sattr, float* val, i32 len_sattr);
void nodexyz(const char* sid, double* x, double* y, float* z, float* dz, i32 len_sid);

// simulation run and result series
void simulh(i32* istat);
void tslen(i32* nbval);
void tsinterv(float* tmin, float* tmax, i32* nbval);
void wqtsinfo(const i32* typelt, i32* nbval, float* tmax);
void ts(const i32* typelt, const char* sid, const char* sattr, const i32* nbval, float* vec_tim, float* vec_val,
        i32* vec_len, const float* fixed_interval, i32 len_sid, i32 len_sattr);
void mslen(const i32* typelt, const char* sid, const char* sattr, i32* nbval, i32 len_sid, i32 len_sattr);
void ms(const i32* typelt, const char* sid, const char* sattr, const i32* nbval, float* vec_tim, float* vec_val,
        i32* vec_len, const float* fixed_interval, i32 len_sid, i32 len_sattr);

// --- identifiers and selections
void getid(const i32* typelt, const i32* num, char* sid, i32* id_len, i32 width);
void strattr(const i32* typelt, const char* sid, const char* sattr, char* str, i32* length, i32 len_sid,
             i32 len_sattr, i32 width);
void nstrattr(const i32* typelt, const i32* num, const char* sattr, char* str, i32* length, i32 len_sattr,
              i32 width);
void getselectlen(const char* sname, i32* nbelt, i32* typelt, i32 len_sname);
void getselect(const i32* nbelt, i32* selbuf);

// --- branch geometry
void branchxylen(const char* sid, i32* nbval, i32 len_sid);
void branchxyzv(const char* sid, const char* attr, const i32* nbval, double* xb, double* yb, float* zb, float* vb,
                i32* nbpts, i32 len_sid, i32 len_attr);
void bbox(const char* sid, double* xmin, double* xmax, double* ymin, double* ymax, i32* iret, i32 len_sid);
void branchxyzdv(const char* sid, const char* attr, const i32* nbval, double* xb, double* yb, float* zb,
                 float* vb, i32* nbpts, i32 len_sid, i32 len_attr);

// --- branch and node queries
void extrnodes(const i32* iarc, i32* ni, i32* nf);
void symmetric_node(const char* sid, char* sids, i32* lnid, i32 len_sid, i32 width);
void distlink(const char* sid, const double* xp, const double* yp, double* d, double* s1, double* s2,
              i32 len_sid);
void shearstr(const char* sid, const float* v, float* s, float* ds, i32 len_sid);

// --- demand and device series
void demand_tslen(const char* scode, i32* nbval, i32 len_scode);
void demandcz_tslen(const char* scode, const char* szone, i32* nbval, i32 len_scode, i32 len_szone);
void demand_ts(const char* scode, const i32* nbval, float* vec_tim, float* vec_val, i32* vec_len, i32* mode,
               i32 len_scode);
void demandcz_ts(const char* scode, const char* szone, const i32* nbval, float* vec_tim, float* vec_val,
                 i32* vec_len, i32* mode, i32 len_scode, i32 len_szone);
void device_tslen(const char* sid, i32* nbval, const char* sattr, i32 len_sid, i32 len_sattr);
void device_ts(const char* sid, const i32* nbval, float* vec_tim, float* vec_val, i32* vec_len, i32* mode,
               const float* fixed_interval, const char* sattr, i32 len_sid, i32 len_sattr);

// --- calibration and units
void defcalind(const float* seuilb, const float* seuiln, const float* seuilr);
void getcalind(const i32* typelt, const char* sid, float* val, i32* ival, i32 len_sid);
void getvar(const char* varname, char* sval, i32* len_val, i32 len_varname, i32 width);
void getunit(const char* attr, char* att_name, i32* len_name, i32 len_attr, i32 width);
void getunitval(const char* attr, float* coef, i32 len_attr);
void inv_summary(i32* iter, i32* iter100, float* fobjmin, float* fobj100, float* fobj0, float* flambda);

// --- demand codes
void getdemandnodebycode(const char* sid, const char* scode, float* csm, i32* istat, i32 len_sid, i32 len_scode);
void getcodedemandinit(const char* sid, i32* nb, i32* szcod, i32 len_sid);
void nextcodedemand(char* scode, float* csm, i32* length, i32 width);
void getcodescount(const i32* used_only, i32* nbc);
void nextcodecsmnodecount(char* code, float* demand, i32* nodecount, i32* lncode, i32 width);

// --- table and simulation info
// Width of the reference date in the current entry set; the row's buffer
// and the width told to the engine are both this one.
inline constexpr std::int16_t kSzDate = 26;
void refdate(char* sdate, i32* s_len, i32 width);
void hstepcount(i32* nbhs);
void tablecount(const char* table, const i32* ityp, i32* nbc, i32 len_table);
void nexttableentry(char* item, i32* ncount, i32* lnitem, i32 width);
void unstablecount(i32* nbelt);
void nextunstableentry(char* item, i32* typelt, i32* lnitem, i32 width);

// --- water quality
void wqcompmaxcount(i32* nval);
void wqdatainit(const char* snode, i32* nvec, i32 len_snode);
void wqdata(const i32* nvecx, i32* iret, i32* nvec, float* tvec, float* cvec, char* snode, char* scode, char* attr,
            i32* lnod, i32* lcod, i32 w_snode, i32 w_scode, i32 w_attr);

// --- model edits and SHL
void savefile(const char* sfile, const char* sversion, i32* istat, i32 len_sfile, i32 len_sversion);
void setdensity(const i32* nbval, const float* tval, const float* dval, i32* istat);
void addshlentry(const char* shlid, const float* shl, const char* comment, i32* istat, i32 len_shlid,
                 i32 len_comment);
void addsingleshl(const char* sid, const char* shlid, const i32* shl, i32 len_sid, i32 len_shlid);
void updatesingleshl(const char* sid, const char* shlid, const i32* shl, i32 len_sid, i32 len_shlid);
void removeshl(const char* sid, const char* shlid, i32 len_sid, i32 len_shlid);
void setbranchattrbyid(const char* sid, const char* sattr, const float* val, i32* istat, i32 len_sid,
                       i32 len_sattr);
void setnodeattrbyid(const char* sid, const char* sattr, const float* val, i32* istat, i32 len_sid,
                     i32 len_sattr);

// --- bulk results and statistics
void getall(const i32* typelt, const char* attr, const i32* nbval, float* vect, i32 len_attr);
void getallminmax(const i32* typelt, const char* attr, const i32* nbval, float* vmin, float* vmax, float* vmoy,
                  float* tmin, float* tmax, i32 len_attr);
void stat_quantiles(const i32* typres, const char* sattr, const float* qtl, const i32* bufres, float* tabres,
                    const i32* lres, const i32* nqtl, i32 len_sattr);
void stat_squantiles(const char* sel, const char* sattr, const i32* lres, const float* qtl, float* tabres,
                     const i32* nqtl, i32 len_sel, i32 len_sattr);
void stat_duration(const i32* typres, const char* sattr, const char* sop, const float* seuil, const i32* bufres,
                   float* tabres, const i32* lres, i32 len_sattr, i32 len_sop);
void stat_sduration(const char* sel, const char* sattr, const char* sop, const float* seuil, const i32* lres,
                    float* tabres, i32 len_sel, i32 len_sattr, i32 len_sop);

// Times as whole hundredths, halves away from zero (tsinterv, wqtsinfo).
float hundredth(float t);

}  // namespace binding::adapt

#endif
