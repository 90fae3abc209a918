#pragma once
// Thrown out of a solve when its stop request says so; its message says that nothing was
// solved.

#include "core/Error.h"

namespace orvane::solve {

class SolveCancelled : public Error {
public:
  SolveCancelled() : Error(L"Nothing was solved; the engine's temporary files were removed.") {}
};

}  // namespace orvane::solve
