#include "colours/CatalogTable.h"

namespace tolv {

const std::vector<CatalogSpec>& CatalogSpecs() {
  static const std::vector<CatalogSpec> specs = {
      {CatalogKind::Brother,
       "Brother",
       {{"Brother-2.tdb", "Default"}, {"BrotherCountry.tdb", "Country"}}},
      {CatalogKind::Coats,
       "Coats",
       {{"Coats Sylko Polyester.tdb", "Sylko Polyester"},
        {"Coats Alcazar.tdb", "Alcazar"},
        {"Coats - Sylko.tdb", "Sylko"}}},
      {CatalogKind::Gunold,
       "Gunold",
       {{"Gunold & Stickma-Cotty.tdb", "Cotty"}, {"Gunold & Stickma-Sulky.tdb", "Sulky"}}},
      {CatalogKind::Madeira,
       "Madeira",
       {{"Madeira - Sticku 30.tdb", "Sticku 30 (Rayon)"},
        {"Madeira 40.tdb", "Classic 40 (Rayon)"},
        {"madeira-polyneon.tdb", "Polyneon"},
        {"Madeira - Toledo 60.tdb", "Toledo 60 (Rayon)"},
        {"madeira-rayon.tdb", "Rayon"}}},
      {CatalogKind::Marathon,
       "Marathon",
       {{"marathon-poly.tdb", "Poliester"},
        {"marathon-rayon.tdb", "Rayon"},
        {"marathon-metallic.tdb", "Metalico"}}},
      {CatalogKind::Prime, "Prime", {{"prime.tdb", "Prime"}}, true},
      {CatalogKind::House, "Merlow", {{"", "Merlow"}}},
  };
  return specs;
}

const CatalogSpec& CatalogSpecFor(CatalogKind kind) {
  for (const CatalogSpec& spec : CatalogSpecs())
    if (spec.kind == kind) return spec;
  return CatalogSpecs().front();
}

}  // namespace tolv
