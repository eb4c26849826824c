/*
 * Gives a test a folder of its own below the system's temporary directory, with helpers that take
 * names relative to it. The constructor creates the folder and the destructor deletes it, so
 * handles to files inside should be closed before the object goes. Copying is ruled out because
 * two owners would delete the same folder.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace mzb::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class ScratchFolder {
public:
    ScratchFolder() : root_(std::filesystem::temp_directory_path() / UniqueName()) {
        std::filesystem::create_directory(root_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // Has to come before the removal, which takes the error_code form because an exception
        // leaving a destructor would end the whole test program.
        MakeWritable(root_);
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The full path of a name inside the folder, with the system's separators.
    std::string Path(std::string_view name) const { return (root_ / std::string(name)).string(); }
    std::string Root() const { return root_.string(); }

    // Replaces what the file held before. Binary mode keeps line ends byte for byte on Windows.
    void Write(std::string_view name, std::string_view bytes) const {
        std::ofstream file(Path(name), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that is missing or cannot be opened reads as "", just like an empty one; Exists tells
    // them apart.
    std::string Read(std::string_view name) const {
        std::ifstream file(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    bool Exists(std::string_view name) const { return std::filesystem::exists(root_ / std::string(name)); }
    void MakeFolder(std::string_view name) const { std::filesystem::create_directory(root_ / std::string(name)); }
    void MakeReadOnly(std::string_view name) const {
        // Clearing first and adding afterwards leaves exactly the two read bits: on a POSIX system
        // 0644 becomes 0 and then 0440.
        std::filesystem::permissions(root_ / std::string(name), std::filesystem::perms::all,
                                     std::filesystem::perm_options::remove);
        std::filesystem::permissions(root_ / std::string(name),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::group_read,
                                     std::filesystem::perm_options::add);
    }

    // The names in the folder, sorted; a leftover temporary file shows here.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Looks at one level only: a subfolder is listed by name, its contents are not.
        for (const auto& entry : std::filesystem::directory_iterator(root_)) {
            names.push_back(entry.path().filename().string());
        }
        // The iterator promises no order, so sorting makes the result comparable with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    static std::string UniqueName() {
        std::random_device source;
        return "mzb-test-" + std::to_string(source()) + "-" + std::to_string(source());
    }
    // Read-only files would make the removal fail on Windows.
    static void MakeWritable(const std::filesystem::path& folder) {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ignored);
        }
    }

    std::filesystem::path root_;
};

}  // namespace mzb::testing
