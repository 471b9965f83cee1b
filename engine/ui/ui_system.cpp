#include "engine/ui/ui_system.h"
namespace engine {
void UiSystem::process_pointer() {}
}
