# Malformed saves, each run through the program on a real save (mid_game.json: day 12, 2345
# coins, the flatbread maker at level 1, the grill bought) with the outcome it must have. A file
# that cannot be read at all is kept aside and a new game begins; one that reads keeps everything
# but the values it cannot use, which take their new-game (an item's: the catalogue's) value, and
# is kept aside before the mended record replaces it; the player hears of either in the menu.
#
#   save_case(NAME FORM [FROM regex] [TO text] [KEPT] WANT text... [REFUSE text...])
# (see cmake/run_save_case.cmake for the forms)

set(new_game "\"currentCoins\":200,\"cur_day\":1,\"game_time\":90,")
set(told "SaveNotice/SaveNoticePanel.GameObject.active = true")
set(untold "SaveNotice/SaveNoticePanel.GameObject.active = false")
set(unreadable "is not a readable save (")
set(mended "holds values the game cannot use (")
set(flatbread_owned "\"name\":5,\"unLockPrice\":200,\"levelPrice_2\":200,\"levelPrice_3\":0,\"isPurchased\":true,")
set(grill_owned "\"name\":8,\"unLockPrice\":800,\"levelPrice_2\":0,\"levelPrice_3\":0,\"isPurchased\":true,")
set(progress_kept "\"currentCoins\":2345,\"cur_day\":12,\"game_time\":151,")

# ---- the file cannot be read: kept aside, a new game ----
save_case(truncated TRUNCATE TO 700 KEPT WANT "${unreadable}" "${new_game}" "${told}" "存档文件读不出来")
save_case(empty_file TEXT TO "" KEPT WANT "${unreadable}empty text at byte 0)" "${new_game}" "${told}")
save_case(not_an_object TEXT TO "[1,2,3]" KEPT WANT "${unreadable}the root is not an object)" "${new_game}")
save_case(invalid_utf8 BADUTF8 KEPT WANT "${unreadable}invalid UTF-8 in a string" "${new_game}" "${told}")
save_case(deep_nesting DEEP TO 100000 KEPT WANT "${unreadable}nesting too deep" "${new_game}")
save_case(huge HUGE TO 600000 KEPT WANT "${unreadable}it cannot be read or is larger than any save)" "${new_game}")

# ---- values of the wrong type or out of range: mended, the rest kept ----
save_case(coins_as_text EDIT FROM "\"currentCoins\":2345" TO "\"currentCoins\":\"448\"" KEPT
          WANT "${mended}currentCoins \"448\" is of the wrong type" "\"currentCoins\":200,\"cur_day\":12," "${told}" "存档里有几项读不懂")
save_case(coins_null EDIT FROM "\"currentCoins\":2345" TO "\"currentCoins\":null" KEPT
          WANT "currentCoins null is of the wrong type" "\"currentCoins\":200,\"cur_day\":12,")
save_case(day_length_as_bool EDIT FROM "\"game_time\":151" TO "\"game_time\":true" KEPT
          WANT "game_time true is of the wrong type" "\"cur_day\":12,\"game_time\":90,")
save_case(items_not_a_list EDIT FROM "\"shopItems\":\\[.*\\],\"currentCoins\"" TO "\"shopItems\":{},\"currentCoins\"" KEPT
          WANT "shopItems {} is not a list" "${flatbread_owned}" "\"currentCoins\":2345,")
save_case(owned_as_number EDIT FROM "\"isPurchased\":true" TO "\"isPurchased\":1" KEPT
          WANT "shopItems[0].isPurchased 1 is of the wrong type" "${flatbread_owned}" "${grill_owned}" "${progress_kept}")
save_case(item_not_an_object EDIT FROM "{\"id\":1,\"name\":0," TO "7,{\"id\":1,\"name\":0," KEPT
          WANT "shopItems[0] 7 names no equipment; the item is dropped" "${progress_kept}" REFUSE "7,{\"id\":1")
save_case(day_beyond_int EDIT FROM "\"cur_day\":12" TO "\"cur_day\":1e10" KEPT
          WANT "cur_day 10000000000.0 is out of range" "\"cur_day\":2147483647,")
save_case(level_beyond_int EDIT FROM "\"itemLevel\":1}" TO "\"itemLevel\":2147483647}" KEPT
          WANT "an itemLevel of 2147483647 is out of range" "${progress_kept}" REFUSE "\"itemLevel\":2147483647")
save_case(negative_day_length EDIT FROM "\"game_time\":151" TO "\"game_time\":-5" KEPT
          WANT "game_time -5 is out of range" "\"cur_day\":12,\"game_time\":90,")
save_case(volume_beyond_float EDIT FROM "\"bgm_volum\":1.0" TO "\"bgm_volum\":1e39" KEPT
          WANT "bgm_volum 1e39 is out of range" "\"bgm_volum\":1.0,")
save_case(volume_below_zero EDIT FROM "\"Vxf_volum\":1.0" TO "\"Vxf_volum\":-0.5" KEPT
          WANT "Vxf_volum -0.5 is out of range" "\"Vxf_volum\":0.0,")

# ---- hand-edited values the game would play wrongly: mended, the rest kept ----
# A price below 0 would pay the player for buying.
save_case(negative_price EDIT FROM "\"unLockPrice\":800" TO "\"unLockPrice\":-800" KEPT
          WANT "${mended}shopItems[8].unLockPrice -800 is below 0; it takes the catalogue's price" "${grill_owned}" "${progress_kept}")
# A second item for one piece of equipment merges into the first, owned if either is: nothing
# the player owns is sold to them again.
save_case(duplicate_items EDIT FROM "{\"id\":10,\"name\":9,"
          TO "{\"id\":7,\"name\":6,\"unLockPrice\":1,\"isPurchased\":true,\"itemLevel\":1},{\"id\":10,\"name\":9," KEPT
          WANT "shopItems[9] is another 辣椒; it is merged into the first"
               "\"name\":6,\"unLockPrice\":300,\"levelPrice_2\":0,\"levelPrice_3\":0,\"isPurchased\":true," "${progress_kept}"
          REFUSE "\"unLockPrice\":1,")
# A level above 0 says the item was bought; left unowned, it could never be bought.
save_case(level_without_purchase EDIT FROM "(\"name\":6,[^}]*)\"itemLevel\":0" TO "\\1\"itemLevel\":2" KEPT
          WANT "shopItems[6] is at level 2 but not bought; it counts as bought"
               "\"name\":6,\"unLockPrice\":300,\"levelPrice_2\":0,\"levelPrice_3\":0,\"isPurchased\":true,")
save_case(negative_balance EDIT FROM "\"currentCoins\":2345" TO "\"currentCoins\":-50" KEPT
          WANT "currentCoins -50 is out of range" "\"currentCoins\":0,\"cur_day\":12,")

# ---- as large as a save may be ----
# Nearly 8 MiB of empty items, each another helper cook: read in little more memory than the text
# (tests/cli/save_memory_test.cpp holds it to a cap), merged into the first, said in one line,
# and the save rewritten compact.
save_case(eight_mib_of_empty_items MANY TO 2794000 KEPT
          WANT "${mended}shopItems[12] is another Bromm; it is merged into the first" "; and 2793988 more"
               "${progress_kept}" "${flatbread_owned}" "${grill_owned}"
          REFUSE ",{},{}")

# ---- a save that is a link stays one: what it points to is kept aside as a copy, and the
# mended record reaches it through the link ----
save_case(linked_and_mended EDIT FROM "\"Vxf_volum\":1.0" TO "\"Vxf_volum\":-0.5" KEPT LINKED
          WANT "Vxf_volum -0.5 is out of range" "\"Vxf_volum\":0.0," "${progress_kept}")
save_case(linked_and_unreadable TRUNCATE TO 700 KEPT LINKED WANT "${unreadable}" "${new_game}")

# ---- where the save is looked for ----
# With no --data-dir, an empty or relative XDG_DATA_HOME is ignored for ~/.local/share: a window
# finds the player's save there and leaves its place beside it, and nothing is made at the root
# or under the working directory.
save_case(xdg_data_home_empty XDG TO "" WANT "preferences.json" "${progress_kept}")
save_case(xdg_data_home_relative XDG TO "relative/data" WANT "preferences.json" "${progress_kept}")

# ---- nothing wrong enough to say so ----
save_case(largest_day EDIT FROM "\"cur_day\":12" TO "\"cur_day\":2147483647"
          WANT "${untold}" "\"cur_day\":2147483647," REFUSE "${mended}")
# A key given twice keeps its last value; keys the format lacks are passed over.
save_case(duplicate_keys EDIT FROM "\"currentCoins\":2345" TO "\"currentCoins\":5,\"currentCoins\":2345"
          WANT "${untold}" "${progress_kept}" REFUSE "${mended}")
save_case(unknown_keys EDIT FROM "\"had_zombie_king\":false}" TO "\"had_zombie_king\":false,\"future\":{\"x\":[1,null]}}"
          WANT "${untold}" "${progress_kept}" REFUSE "${mended}")
# An older save without some of the catalogue's items gets them back, quietly.
save_case(items_missing EDIT FROM "{\"id\":6,\"name\":5,[^}]*}," TO "" WANT "${untold}" "${flatbread_owned}" REFUSE "${mended}")
save_case(empty_object TEXT TO "{}" WANT "${untold}" "${flatbread_owned}" "\"currentCoins\":0,\"cur_day\":1,\"game_time\":90,")

# ---- not a file at all ----
# A FIFO is never opened (it would block until someone wrote to it): a new game replaces it.
save_case(fifo FIFO WANT "${new_game}" "${untold}")
# A folder in the save's place cannot be replaced: the new game stays in memory, and the player is told.
save_case(folder FOLDER WANT "unsaved_progress = true" "${told}" "进度暂时存不进存档文件" "could not be written")
