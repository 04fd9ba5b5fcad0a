/*
 * Records a writer's file operations and works out what a power cut could leave on the disk.
 * RecordingDisk passes each call to the real PosixDisk and appends a DiskStep for it.
 * treesAfterCut replays a prefix of those steps into a Model. In the model each folder keeps two
 * entry maps, what the process sees and what the disk holds, and each file keeps its written bytes
 * apart from its synced bytes. Every tree is read from the disk side only. treeOf and subtree turn
 * real folders and parts of trees into the same Tree form, so the results can be compared.
 */
#include "tests/reliability/PowerCutDisk.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

namespace norvane::testing {

namespace fs = std::filesystem;

namespace {
// An unopened stream yields no characters, so a missing file reads as an empty string.
std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

void RecordingDisk::write(const fs::path& file, std::string_view bytes, bool privately)
{
    real_.write(file, bytes, privately);
    steps.push_back({DiskStep::Kind::Write, file, {}, std::string(bytes)});
}
void RecordingDisk::copy(const fs::path& from, const fs::path& to)
{
    real_.copy(from, to);
    // A copy enters the model as a write of the bytes the destination holds once the copy is done.
    steps.push_back({DiskStep::Kind::Write, to, {}, bytesOf(to)});
}
void RecordingDisk::makeFolder(const fs::path& folder)
{
    real_.makeFolder(folder);
    steps.push_back({DiskStep::Kind::MakeFolder, folder, {}, {}});
}
void RecordingDisk::syncFile(const fs::path& file)
{
    // A file the writer made by other means (an imported bank's store, written by SQLite) enters
    // the model when it is synced, with the bytes it then holds.
    const bool known = std::any_of(steps.begin(), steps.end(), [&](const DiskStep& s) {
        // Only Rename and Exchange set b, so a file counts as known if it was written or moved or
        // swapped into place. It is recorded before the SyncFile step, so the sync finds a node to
        // update.
        return (s.kind == DiskStep::Kind::Write && s.a == file) || s.b == file;
    });
    if (!known)
        steps.push_back({DiskStep::Kind::Write, file, {}, bytesOf(file)});
    real_.syncFile(file);
    steps.push_back({DiskStep::Kind::SyncFile, file, {}, {}});
}
void RecordingDisk::syncFolder(const fs::path& folder)
{
    real_.syncFolder(folder);
    steps.push_back({DiskStep::Kind::SyncFolder, folder, {}, {}});
}
void RecordingDisk::rename(const fs::path& from, const fs::path& to)
{
    real_.rename(from, to);
    steps.push_back({DiskStep::Kind::Rename, from, to, {}});
}
bool RecordingDisk::exchange(const fs::path& a, const fs::path& b)
{
    // When the swap is disabled, or the real swap fails, nothing is recorded and the caller sees
    // false and takes its other path.
    if (!canExchange || !real_.exchange(a, b))
        return false;
    steps.push_back({DiskStep::Kind::Exchange, a, b, {}});
    return true;
}
void RecordingDisk::remove(const fs::path& path)
{
    std::error_code ec;
    // A path that does not exist, not even as a dangling link, is neither removed nor recorded.
    if (!fs::exists(fs::symlink_status(path, ec)))
        return;
    real_.remove(path);
    steps.push_back({DiskStep::Kind::Remove, path, {}, {}});
}

// Folders get a key ending in "/" with empty bytes. For example, root/a/b.txt gives the keys "a/"
// and "a/b.txt". A missing root gives an empty tree.
Tree treeOf(const fs::path& root)
{
    Tree tree;
    if (!fs::exists(root))
        return tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = fs::relative(it->path(), root).string();
        if (it->is_directory())
            tree[relative + "/"] = "";
        else
            tree[relative] = bytesOf(it->path());
    }
    return tree;
}

Tree subtree(const Tree& tree, const std::string& folder)
{
    Tree out;
    const std::string prefix = folder + "/";
    for (const auto& [path, bytes] : tree)
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0)
            out[path.substr(prefix.size())] = bytes;
    return out;
}

namespace {

// Every kind except the two syncs counts as a folder change, including Write, which adds an entry
// to its folder.
bool isFolderChange(DiskStep::Kind k) { return k != DiskStep::Kind::SyncFile && k != DiskStep::Kind::SyncFolder; }

struct Node;
using NodePtr = std::shared_ptr<Node>;
// A file or folder; a folder's entries as the process sees them and as the disk holds them.
struct Node {
    bool folder = false;
    std::string data;   // the bytes written
    std::string synced; // the bytes on the disk
    std::map<std::string, NodePtr> now;
    std::map<std::string, NodePtr> disk;
};

class Model {
public:
    Model(const Tree& before, fs::path root) : root_(std::move(root)), top_(std::make_shared<Node>())
    {
        top_->folder = true;
        // The map's order puts a folder's "x/" key before the keys of its entries, so each parent
        // is already placed. Content from before counts as synced.
        for (const auto& [path, bytes] : before) {
            const bool folder = path.ends_with("/");
            auto node = std::make_shared<Node>();
            node->folder = folder;
            node->data = node->synced = bytes;
            const fs::path at = folder ? fs::path(path.substr(0, path.size() - 1)) : fs::path(path);
            Node& parent = *find(top_, at.parent_path(), true);
            parent.now[at.filename().string()] = node;
            parent.disk[at.filename().string()] = node;
        }
    }

    // Carries out a step; folder changes reach the disk only while `onDisk`.
    void apply(const DiskStep& s, bool onDisk)
    {
        using K = DiskStep::Kind;
        switch (s.kind) {
        case K::Write:
        case K::MakeFolder: {
            // A new node has empty synced bytes, so a file that was never synced reads as empty on
            // the disk.
            auto node = std::make_shared<Node>();
            node->folder = s.kind == K::MakeFolder;
            node->data = s.bytes;
            place(s.a, node, onDisk);
            break;
        }
        case K::SyncFile:
            if (NodePtr n = lookUp(s.a, false))
                n->synced = n->data;
            break;
        // A folder sync changes no node; its effect is chosen in treesAfterCut.
        case K::SyncFolder:
            break;
        case K::Rename: {
            // The node is fetched before it is removed, so it keeps its bytes under the new name.
            NodePtr n = lookUp(s.a, false);
            unplace(s.a, onDisk);
            place(s.b, n, onDisk);
            break;
        }
        case K::Exchange: {
            NodePtr a = lookUp(s.a, false);
            NodePtr b = lookUp(s.b, false);
            place(s.a, b, onDisk);
            place(s.b, a, onDisk);
            break;
        }
        case K::Remove:
            unplace(s.a, onDisk);
            break;
        }
    }

    Tree onDisk() const
    {
        Tree tree;
        collect(*top_, "", tree);
        return tree;
    }

private:
    // The node at a path relative to the root, in the process's view (or the disk's).
    NodePtr find(NodePtr from, const fs::path& relative, bool disk) const
    {
        NodePtr n = std::move(from);
        for (const fs::path& part : relative) {
            if (!n)
                return nullptr;
            auto& entries = disk ? n->disk : n->now;
            auto it = entries.find(part.string());
            n = it == entries.end() ? nullptr : it->second;
        }
        return n;
    }
    NodePtr lookUp(const fs::path& absolute, bool disk) const { return find(top_, absolute.lexically_relative(root_), disk); }

    void place(const fs::path& absolute, NodePtr node, bool onDisk)
    {
        const fs::path relative = absolute.lexically_relative(root_);
        // The process view is always updated. On the disk side, an entry whose parent folder has
        // not reached the disk is dropped.
        if (NodePtr parent = find(top_, relative.parent_path(), false))
            parent->now[relative.filename().string()] = node;
        if (onDisk)
            if (NodePtr parent = find(top_, relative.parent_path(), true))
                parent->disk[relative.filename().string()] = node;
    }
    void unplace(const fs::path& absolute, bool onDisk)
    {
        const fs::path relative = absolute.lexically_relative(root_);
        if (NodePtr parent = find(top_, relative.parent_path(), false))
            parent->now.erase(relative.filename().string());
        if (onDisk)
            if (NodePtr parent = find(top_, relative.parent_path(), true))
                parent->disk.erase(relative.filename().string());
    }
    // Reads only the disk maps, with each file's synced bytes.
    static void collect(const Node& folder, const std::string& prefix, Tree& tree)
    {
        for (const auto& [name, node] : folder.disk) {
            if (node->folder) {
                tree[prefix + name + "/"] = "";
                collect(*node, prefix + name + "/", tree);
            } else {
                tree[prefix + name] = node->synced;
            }
        }
    }

    fs::path root_;
    NodePtr top_;
};

} // namespace

// For example, take the steps Write, SyncFile, Rename, SyncFolder, Remove with done = 5. Write and
// Rename are changes 1 and 2, the folder sync makes certain = 2, and Remove is change 3, so two
// trees come out: one with 2 changes on the disk and one with 3. The trees are not deduplicated.
std::vector<Tree> treesAfterCut(const Tree& before, const fs::path& root, const std::vector<DiskStep>& steps, size_t done)
{
    // Folder changes among the steps done, and how many of them a folder's sync made certain.
    size_t changes = 0;
    size_t certain = 0;
    for (size_t i = 0; i < done; ++i) {
        if (isFolderChange(steps[i].kind))
            ++changes;
        else if (steps[i].kind == DiskStep::Kind::SyncFolder)
            certain = changes;
    }
    std::vector<Tree> trees;
    for (size_t reached = certain; reached <= changes; ++reached) {
        Model model(before, root);
        size_t change = 0;
        for (size_t i = 0; i < done; ++i) {
            const bool folderChange = isFolderChange(steps[i].kind);
            // File syncs always apply. Folder changes after the first `reached` ones change only
            // the process's view.
            model.apply(steps[i], folderChange && change < reached);
            change += folderChange ? 1 : 0;
        }
        trees.push_back(model.onDisk());
    }
    return trees;
}

} // namespace norvane::testing
