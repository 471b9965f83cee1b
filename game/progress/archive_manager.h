// `ArchiveData_manager`: keeps the empty marker file "AchiveData" in the data folder.
//
// The marker predates the progress record and carries no data; the manager makes sure the file
// exists (and says so in the log) and then announces "update_Value_text", which no one hears.
#pragma once

#include <string>

#include "game/core/singleton.h"
#include "game/progress/records.h"

class ArchiveData_manager : public SigleManger_Mono<ArchiveData_manager> {
    ENGINE_COMPONENT(ArchiveData_manager, SigleManger_Mono<ArchiveData_manager>)

    AchiveData Data;
    /// The marker's file name.
    std::string Fill_name = "AchiveData";

    /// Keeps its object across loads, creates the marker when missing, then announces it.
    void start() override;
    void fields(engine::Fields& f) override { f("Fill_name", Fill_name); }

    /// The marker as stored, or a fresh one when there is none.
    AchiveData Load_Data();
    void Save_Data(const AchiveData& data);
};
