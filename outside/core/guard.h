/*
 * This header defines the boundary guard of the outside libraries' C
 * calls: no C++ exception (a failed allocation, say) crosses an extern "C"
 * function; the call returns its failure value instead.
 */
#ifndef OUTSIDE_CORE_GUARD_H
#define OUTSIDE_CORE_GUARD_H

namespace outside {

template <typename R, typename F>
R Guarded(R failure, F &&body) noexcept {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

}  // namespace outside

#endif /* OUTSIDE_CORE_GUARD_H */
