#include "app/identity.h"

#include "engine/io/data_folder.h"
#include "engine/platform/asset_folder.h"

namespace app::identity {

std::string asset_folder() { return engine::find_asset_folder(assets_variable); }

std::string data_folder(const std::string& flag) { return engine::DataFolder::resolve(flag, data_variable, organisation, application); }

}  // namespace app::identity
