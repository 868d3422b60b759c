// Routine adapters of the builds for the older engines (2014 to 2016b):
// the same slots as their current counterparts, other engine entries.
// Compiled with the older entry set's declarations (ORV_OLDER_ENTRIES).
#ifndef BINDING_EARLIER_ADAPTERS_HPP
#define BINDING_EARLIER_ADAPTERS_HPP

#include <cstdint>

namespace binding::earlier::adapt {

using i32 = std::int32_t;

// --- opening and closing
void iniorv(i32* istat);

// --- older entry set: commands, elements and series
void closeorv();
void addcmd(const char* scmd, i32 len_scmd);
void gencmd(const i32* mprinc, const i32* mmodul, const i32* word, const char* scmd, const i32* extmode, i32 len_scmd);
void commit(const i32* flg, i32* istat);
void cmd(const char* scmd, i32* istat, i32 len_scmd);
void cmdfile(const char* filename, const char* args, i32* istat, i32 len_filename, i32 len_args);
void nbobjects(const i32* typelt, i32* nbelt);
void nodeattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr);
void nnodeattr(const i32* num, const char* sattr, float* val, i32 len_sattr);
void nodexyz(const char* sid, double* x, double* y, float* z, float* dz, i32 len_sid);
void branchattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr);
void nlinkattr(const i32* num, const char* sattr, float* val, i32 len_sattr);
void nodemeanattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr);
void rsvattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr);
void ntankattr(const i32* num, const char* sattr, float* val, i32 len_sattr);
void getid(const i32* typelt, const i32* num, char* sid, i32* id_len, i32 width);
void strattr(const i32* typelt, const char* sid, const char* sattr, char* str, i32* length, i32 len_sid,
             i32 len_sattr, i32 width);
void nstrattr(const i32* typelt, const i32* num, const char* sattr, char* str, i32* length, i32 len_sattr,
              i32 width);
void getselectlen(const char* sname, i32* nbelt, i32* typelt, i32 len_sname);
void getselect(const i32* nbelt, i32* selbuf);
void branchxylen(const char* sid, i32* nbval, i32 len_sid);
void branchxyzv(const char* sid, const char* attr, const i32* nbval, double* xb, double* yb, float* zb, float* vb,
                i32* nbpts, i32 len_sid, i32 len_attr);
void branchxyzdv(const char* sid, const char* attr, const i32* nbval, double* xb, double* yb, float* zb,
                 float* vb, i32* nbpts, i32 len_sid, i32 len_attr);
void extrnodes(const i32* iarc, i32* ni, i32* nf);
void ts(const i32* typelt, const char* sid, const char* sattr, const i32* nbval, float* vec_tim, float* vec_val,
        i32* vec_len, const float* fixed_interval, i32 len_sid, i32 len_sattr);
void mslen(const i32* typelt, const char* sid, const char* sattr, i32* nbval, i32 len_sid, i32 len_sattr);
void ms(const i32* typelt, const char* sid, const char* sattr, const i32* nbval, float* vec_tim, float* vec_val,
        i32* vec_len, const float* fixed_interval, i32 len_sid, i32 len_sattr);
void demand_tslen(const char* scode, i32* nbval, i32 len_scode);
void device_tslen(const char* sid, i32* nbval, const char* sattr, i32 len_sid, i32 len_sattr);

// --- older entry set: demand codes, units and edits
void getcalind(const i32* typelt, const char* sid, float* val, i32* ival, i32 len_sid);
void getvar(const char* varname, char* sval, i32* len_val, i32 len_varname, i32 width);
void getunit(const char* attr, char* att_name, i32* len_name, i32 len_attr, i32 width);
void getdemandnodebycode(const char* sid, const char* scode, float* csm, i32* istat, i32 len_sid, i32 len_scode);
void nextcodedemand(char* scode, float* csm, i32* length, i32 width);
void savefile(const char* sfile, const char* sversion, i32* istat, i32 len_sfile, i32 len_sversion);
void setbranchattrbyid(const char* sid, const char* sattr, const float* val, i32* istat, i32 len_sid,
                       i32 len_sattr);

// --- older signatures
// The reference date of these engines is 20 characters wide.
inline constexpr std::int16_t kSzDate = 20;
void device_ts(const char* sid, const i32* nbval, float* vec_tim, i32* vec_val, i32* vec_len, i32* mode,
               const char* sattr, i32 len_sid, i32 len_sattr);
void refdate(char* sdate, i32* s_len, i32 width);
void getcodedemandinit(const char* sid, i32* nb, i32 len_sid);
void strattr_2014(const i32* typelt, const char* sid, const char* sattr, char* str, i32* length, i32 len_sid,
                  i32 len_sattr, i32 width);

// --- routines of the older builds only
void setbatchmode(const i32* batch, i32* istat);
void solveh(i32* istat);
void selectlen(const char* sname, i32* nbelt, i32* typelt, i32 len_sname);
void select(const i32* nbelt, i32* selbuf);
void getcodedemand(char* scode, float* csm, i32* length, i32 width);
void getcodedemandall(const i32* nbval, char* scode, float* csm);

}  // namespace binding::earlier::adapt

#endif
