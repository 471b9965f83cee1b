#include "content/customers/customer_types.h"

#include <iterator>

namespace content {

namespace {

using Z = zombie_type;

// The first days teach one newcomer at a time: the reader who hides behind his paper, the
// basketball thrower, the giant who takes up the counter, and (after a calmer fifth day) the
// snowman who must be tapped to pay. Ordinary customers stay about three in four.
constexpr zombie_data kCustomerTypes[] = {
    {Z::普遍, 100, 1}, {Z::报纸, 12, 2}, {Z::投篮, 9, 3}, {Z::巨人, 7, 4}, {Z::雪人, 7, 6},
};

}  // namespace

Zombie_Sheet customer_types() {
    Zombie_Sheet sheet;
    sheet.zombie_Datas.assign(std::begin(kCustomerTypes), std::end(kCustomerTypes));
    return sheet;
}

}  // namespace content
