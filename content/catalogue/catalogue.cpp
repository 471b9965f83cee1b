/*
 * Keeps the store's item table inside the program as text, handed out raw or parsed into a
 * catalogue, and gives each kind of equipment the name shown to the player.
 */
#include "content/catalogue/catalogue.h"

namespace content {

namespace {

// store_items.inc is store_items.csv as a string literal, made and checked by the build
// (cmake/catalogue.cmake); sizeof keeps an embedded NUL from cutting it short.
constexpr char kStoreItemsText[] =
#include "content/catalogue/store_items.inc"
    ;
// The 1 taken off is the terminating NUL that the literal adds.
constexpr std::string_view kStoreItemsCsv(kStoreItemsText, sizeof kStoreItemsText - 1);

}  // namespace

// A view of static storage, valid for the whole run.
std::string_view store_items_csv() { return kStoreItemsCsv; }

// Parses the text anew on each call and returns the result by value.
SOData_StoreData store_catalogue(engine::Log& log) { return load_catalogue(kStoreItemsCsv, log); }

engine::TextId item_name(Equipment_Name kind) {
    using engine::tr;
    switch (kind) {
    case Equipment_Name::Bromm: return tr("store item", "帮厨");
    case Equipment_Name::豌豆槽: return tr("store item", "豌豆槽");
    case Equipment_Name::卷心菜槽: return tr("store item", "卷心菜槽");
    case Equipment_Name::玉米槽: return tr("store item", "玉米槽");
    case Equipment_Name::玉米饼槽: return tr("store item", "玉米饼槽");
    // The shown name may differ from the enumerator's, so neither can stand in for the other.
    case Equipment_Name::圆饼: return tr("store item", "饼机");
    case Equipment_Name::辣椒: return tr("store item", "辣椒瓶");
    case Equipment_Name::菜板: return tr("store item", "菜板");
    case Equipment_Name::烤盘: return tr("store item", "烤盘");
    case Equipment_Name::大蒜: return tr("store item", "大蒜罐");
    case Equipment_Name::阳光菇烤架: return tr("store item", "阳光菇烧烤架");
    case Equipment_Name::饮料机: return tr("store item", "饮料机");
    // Has no store name and leaves the switch for the enumerator's own name below, which does not
    // go through tr.
    case Equipment_Name::zombie: break;
    }
    return std::string(enum_name(kind));
}

}  // namespace content
