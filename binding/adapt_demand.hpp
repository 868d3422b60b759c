// Demand and device series; calibration indicators, system variables and
// units.
#ifndef BINDING_ADAPT_DEMAND_HPP
#define BINDING_ADAPT_DEMAND_HPP

#include "adapt_common.hpp"
#include "engine.hpp"
#include "state.hpp"

namespace binding::adapt {

// The engine gives demands in hundredths. Every one of the n places is
// scaled, not only the points the engine reports, and by a float32
// multiplication with 0.01f rather than a division by 100, which results
// are defined by: -40 reads -0.39999998.
inline void scale_demand(float* vec_val, i32 n) {
    for (i32 k = 0; k < n; ++k) vec_val[k] *= 0.01f;
}

// ---- demand and device series
// The count routines and the device series are in adapt_generations.hpp.

inline void demandcz_tslen(const char* scode, const char* szone, i32* nbval, i32 len_scode, i32 len_szone) {
    NBTSDemandCZ(scode, szone, nbval, len_scode, len_szone);
}

// The count is read before the call: it is the size of the arrays, whatever
// the engine does with its argument.
inline void demand_ts(const char* scode, const i32* nbval, float* vec_tim, float* vec_val, i32* vec_len, i32* mode,
                      i32 len_scode) {
    i32 n = *nbval;
    *vec_len = TSDemand(scode, nbval, vec_tim, vec_val, mode, len_scode);
    scale_demand(vec_val, n);
}

inline void demandcz_ts(const char* scode, const char* szone, const i32* nbval, float* vec_tim, float* vec_val,
                        i32* vec_len, i32* mode, i32 len_scode, i32 len_szone) {
    i32 n = *nbval;
    *vec_len = TSDemandCZ(scode, szone, nbval, vec_tim, vec_val, mode, len_scode, len_szone);
    scale_demand(vec_val, n);
}

// ---- calibration and units

inline void defcalind(const float* seuilb, const float* seuiln, const float* seuilr) {
    cSetIndCal(seuilb, seuiln, seuilr);
}

inline void getcalind(const i32* typelt, const char* sid, float* val, i32* ival, i32 len_sid) {
    GetIndCal(typelt, sid, val, ival, len_sid);
}

inline void inv_summary(i32* iter, i32* iter100, float* fobjmin, float* fobj100, float* fobj0, float* flambda) {
    Umbrix_Summary(iter, iter100, fobjmin, fobj100, fobj0, flambda);
}

// The engine is told the field's fixed width, not the buffer's hidden
// length (from Python the two agree).
inline void getvar(const char* varname, char* sval, i32* len_val, i32 len_varname, i32) {
    sGetSysVar(varname, sval, len_val, len_varname, kSzLid);
}

inline void getunit(const char* attr, char* att_name, i32* len_name, i32 len_attr, i32) {
    GetUnitName(attr, att_name, len_name, len_attr, kSzLid);
}

inline void getunitval(const char* attr, float* coef, i32 len_attr) { *coef = GetUnitCoef(attr, len_attr); }

}  // namespace binding::adapt

#endif
