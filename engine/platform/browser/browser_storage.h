// The data folder's files kept in the browser's own storage (the Web Storage of the page's
// origin), the one store a page can write synchronously that outlives it.
//
// A browser's file system is memory and goes with the page. The folder stays a folder (the game
// reads it as on a desktop), and this mirror gives each of its files a lasting copy: a write is
// stored here before it counts as done, so the game's crash-safe rules hold as they are (a
// write the storage refuses, full or turned off, fails like a full disk and stays pending). At
// the page's start `restore` lays the stored files back into the folder.
//
// IndexedDB (and so emscripten's IDBFS) and the origin's private file system answer only later,
// from the event loop, where a write would already have counted; a page cannot wait for them.
#pragma once

#include <string>
#include <string_view>

#include "engine/io/data_folder.h"

namespace engine {

class BrowserStorage final : public DataFolder::Mirror {
public:
    /// The files of the folder at `folder` (a path in the page's file system), stored under keys
    /// that name it, so that two folders never share a file.
    explicit BrowserStorage(std::string folder);

    /// Writes every stored file of the folder into it; the number of files laid down.
    int restore() const;

    bool store(std::string_view name, std::string_view bytes, std::string& why) override;
    void forget(std::string_view name) override;
    bool move(std::string_view from, std::string_view to) override;

private:
    std::string key(std::string_view name) const;

    std::string folder_;
};

}  // namespace engine
