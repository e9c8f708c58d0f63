/*
 * Turns a YAML node tree into a template asset, reworking the tree in place. A recursive walk
 * writes out each map node's name, takes its `id` entries away and records them as pairs of id and
 * address in the nearest name table above the node. Building and emitting come after the walk, so
 * both see the finished tables.
 */
#include "tools/pack/importers/TemplateImporter.h"

#include <filesystem>

#include "engine/InspectableEngineDictionary.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/Template.h"
#include "tools/pack/source/Merge.h"

namespace Game {

namespace {

/// The fields of the node's name table, if it has one.
StoredValue* FindNameTable(StoredValue& node) {
    // Creates a throwaway component of each known type and asks it by cast, so no list of type
    // names is kept here.
    for (const auto& [key, fields] : node.Members()) {
        const Platform::ComponentType* const type = Platform::ComponentTypes::Find(key);
        if (type != nullptr && dynamic_cast<Quarn::InspectableEngineDictionary*>(type->Create().get()) != nullptr) {
            return node.Find(key);
        }
    }
    return nullptr;
}

void Enter(StoredValue* table, const StoredValue& id, const std::string& address) {
    if (table == nullptr) {
        id.Fail("no node above '" + id.Text() + "' has a name table");
    }
    StoredValue* values = table->Find("Values");
    if (values == nullptr) {
        values = &table->Set("Values", StoredValue());
    }
    if (values->Find(id.Text()) != nullptr) {
        id.Fail("the name table has '" + id.Text() + "' already");
    }
    values->Set(id.Text(), StoredValue(address, id.Place()));
}

/// `address` leads to the node from the one that has `table`.
void EnterIds(StoredValue& node, StoredValue* table, std::string address) {
    if (node.IsMap()) {
        node.Set("name", StoredValue(NodeName(node), node.Place()));
    }
    const StoredValue ids = node.Take("id").value_or(StoredValue());
    for (const StoredValue& id : ids.Items()) {
        Enter(table, id, address);
    }
    // The node's own ids were entered before this switch, so they belong to a table further up;
    // only its descendants use this one. An id on the root therefore fails. Below a table, the
    // first child of the second child gets `./#1/#0`.
    if (StoredValue* const own = FindNameTable(node)) {
        table = own;
        address = ".";
    }
    if (StoredValue* const children = node.Find("children")) {
        int index = 0;
        for (StoredValue& child : children->Items()) {
            EnterIds(child, table, address + "/#" + std::to_string(index++));
        }
    }
}

} // namespace

void ImportTemplate(ImportJob& job) {
    EmitTemplate(job, job.AssetPath(), job.ReadYaml(job.SourcePath()));
}

void EmitTemplate(ImportJob& job, const std::string& assetPath, StoredValue root) {
    if (NodeName(root).empty()) {
        root.Set("name", StoredValue(std::filesystem::path(assetPath).stem(), root.Place()));
    }
    EnterIds(root, nullptr, "");
    Platform::Template::Build(root, job);
    job.Emit(assetPath, Platform::Template::TYPE_NAME, ImportJob::Encode(root));
}

} // namespace Game
