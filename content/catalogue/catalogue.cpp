#include "content/catalogue/catalogue.h"

namespace content {

namespace {

// store_items.inc is store_items.csv inside a raw string literal (see README.md); the catalogue
// test fails when the two differ by a byte.
constexpr std::string_view kStoreItemsCsv =
#include "content/catalogue/store_items.inc"
    ;

}  // namespace

std::string_view store_items_csv() { return kStoreItemsCsv; }

SOData_StoreData store_catalogue(engine::Log& log) { return load_catalogue(kStoreItemsCsv, log); }

}  // namespace content
