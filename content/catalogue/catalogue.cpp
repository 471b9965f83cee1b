#include "content/catalogue/catalogue.h"

namespace content {

namespace {

// store_items.inc is store_items.csv as a string literal, made and checked by the build
// (cmake/catalogue.cmake); sizeof keeps an embedded NUL from cutting it short.
constexpr char kStoreItemsText[] =
#include "content/catalogue/store_items.inc"
    ;
constexpr std::string_view kStoreItemsCsv(kStoreItemsText, sizeof kStoreItemsText - 1);

}  // namespace

std::string_view store_items_csv() { return kStoreItemsCsv; }

SOData_StoreData store_catalogue(engine::Log& log) { return load_catalogue(kStoreItemsCsv, log); }

}  // namespace content
