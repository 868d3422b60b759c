// Solver run, time axis and result / measured series.
#ifndef BINDING_ADAPT_SERIES_HPP
#define BINDING_ADAPT_SERIES_HPP

#include <cmath>

#include "adapt_common.hpp"
#include "engine.hpp"

namespace binding::adapt {

// t*100 and the half are exact in double; the product with the float32
// constant 0.01 (not a division by 100) defines the result, so 267
// hundredths read 2.6699998. A time whose hundredfold does not fit
// an int32 is already a whole number of hundredths at float32 precision and
// comes back as it is; NaN stays NaN.
inline float hundredth(float t) {
    double p = static_cast<double>(t) * static_cast<double>(100.0f);
    double q = p >= 0.0 ? p + 0.5 : p + -0.5;
    if (!(q > -2147483649.0 && q < 2147483648.0)) return t;
    auto n = static_cast<i32>(q);
    return static_cast<float>(static_cast<double>(n) * static_cast<double>(0.01f));
}

inline void simulh(i32* istat) { *istat = SolveH(); }

inline void tslen(i32* nbval) { *nbval = GetNbValProfilResultat(); }

inline void tsinterv(float* tmin, float* tmax, i32* nbval) {
    *nbval = GetDateMinMax(tmin, tmax);
    *tmin = hundredth(*tmin);
    *tmax = hundredth(*tmax);
}

inline void wqtsinfo(const i32* typelt, i32* nbval, float* tmax) {
    float t = 0.0f;
    *nbval = GetWQTSInfo(typelt, &t);
    *tmax = hundredth(t);
}

inline void ts(const i32* typelt, const char* sid, const char* sattr, const i32* nbval, float* vec_tim, float* vec_val,
               i32* vec_len, const float* fixed_interval, i32 len_sid, i32 len_sattr) {
    common::series(TSValbyId, typelt, sid, sattr, nbval, vec_tim, vec_val, vec_len, fixed_interval, len_sid, len_sattr);
}

inline void mslen(const i32* typelt, const char* sid, const char* sattr, i32* nbval, i32 len_sid, i32 len_sattr) {
    *nbval = NbMesbyId(typelt, sid, sattr, len_sid, len_sattr);
}

inline void ms(const i32* typelt, const char* sid, const char* sattr, const i32* nbval, float* vec_tim, float* vec_val,
               i32* vec_len, const float* fixed_interval, i32 len_sid, i32 len_sattr) {
    common::series(TSMesbyId, typelt, sid, sattr, nbval, vec_tim, vec_val, vec_len, fixed_interval, len_sid, len_sattr);
}

}  // namespace binding::adapt

#endif
