#pragma once
// The files the opening of a scenario reads, begun on threads when it
// starts: the maps every map window loads and, for a municipality scenario,
// the map of its division with the regions of that division at the INFOLAYER
// points. The steps of the opening take the results where they read these
// files, with the same failures in the same order; what they did not take
// is dropped when the opening ends, so a later read sees the files as they
// are then. Nothing else changes: the values read are the same bytes.
#include "maps/katalog.h"
#include "scenarios/scenario_file.h"

namespace tervo {

class TOdczytyOtwarcia {
public:
  TOdczytyOtwarcia(TKatalogMap& katalog, const TRecSce& scenariusz);
  ~TOdczytyOtwarcia();
  TOdczytyOtwarcia(const TOdczytyOtwarcia&) = delete;
  TOdczytyOtwarcia& operator=(const TOdczytyOtwarcia&) = delete;

private:
  TKatalogMap& katalog_;
};

}  // namespace tervo
