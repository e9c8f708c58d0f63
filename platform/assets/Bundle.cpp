/*
 * Writes and reads bundles: a signature, the asset's path, a count, then the name, type name and
 * payload of each entry. Loading makes the entries in order, each through the loader registered
 * for its type, while a linker resolves the addresses found in their fields. A finished bundle is
 * listed under its lower-case path, where the linker of a later load finds it.
 */
#include "platform/assets/Bundle.h"

#include <algorithm>

#include "platform/assets/AssetTypes.h"
#include "serialization/ByteStream.h"

namespace Platform {

namespace {

constexpr std::array<uint8_t, 4> SIGNATURE{'H', 'X', 'B', '1'};

// Weak, so that the list keeps no bundle alive: a bundle can be referred to only while someone
// else holds it.
std::map<std::string, std::weak_ptr<Bundle>> loadedBundles;

std::shared_ptr<Bundle> FindLoaded(const std::string& key) {
    const auto place = loadedBundles.find(key);
    return place == loadedBundles.end() ? nullptr : place->second.lock();
}

/// Finds assets in the bundle that is being loaded and in those loaded before it.
class BundleLinker final : public LoadContext {
public:
    explicit BundleLinker(const Bundle& bundle) : mBundle(bundle) {}

protected:
    AssetRef<Asset> FindAsset(const StoredValue& address, std::string_view /*typeName*/) override {
        const AssetAddress parts(address.Text());
        // An address without a path, such as "#Star", is looked up in the bundle being filled,
        // which so far holds just the entries before this one.
        AssetRef<Asset> asset = parts.Path.empty() ? mBundle.Find(parts.Part) : FindElsewhere(parts);
        if (!asset) {
            address.Fail("the asset '" + address.Text() + "' is not loaded");
        }
        return asset;
    }

private:
    static AssetRef<Asset> FindElsewhere(const AssetAddress& address) {
        const std::shared_ptr<Bundle> bundle = FindLoaded(address.Path);
        const AssetRef<Asset> main = bundle ? bundle->Find(Bundle::MAIN_NAME) : nullptr;
        // A part is asked of the other bundle's main asset, not of its entries, so private assets
        // there stay out of reach unless the main asset hands them out.
        return main && !address.Part.empty() ? main->FindPart(address.Part) : main;
    }

    const Bundle& mBundle;
};

AssetRef<Asset> LoadEntry(Quarn::ByteStream& stream, LoadContext& context) {
    const std::string typeName = stream.ReadString();
    const AssetTypes::Loader load = AssetTypes::Find(typeName);
    if (load == nullptr) {
        throw Quarn::FormatError("unknown type of asset: " + typeName);
    }
    // The payload gets a stream of its own, so a loader cannot read on into the next entry, and
    // bytes it leaves unread do not shift that entry.
    Quarn::ByteStream payload(stream.ReadBytes(stream.ReadLength()));
    return load(payload, context);
}

} // namespace

// The order of the fields must match what `Load` and `LoadEntry` read.
std::vector<uint8_t> Bundle::Encode(std::string_view assetPath, std::span<const Entry> entries) {
    Quarn::ByteStream stream;
    stream.CopyFrom(SIGNATURE);
    stream.PushString(assetPath);
    stream.PushLength(entries.size());
    for (const Entry& entry : entries) {
        stream.PushString(entry.Name);
        stream.PushString(entry.TypeName);
        stream.PushLength(entry.Payload.size());
        stream.CopyFrom(entry.Payload);
    }
    return stream.ToArray();
}

std::shared_ptr<Bundle> Bundle::Load(std::span<const uint8_t> bytes) {
    Quarn::ByteStream stream(bytes);
    if (!std::ranges::equal(stream.ReadBytes(SIGNATURE.size()), SIGNATURE)) {
        throw Quarn::FormatError("not a bundle");
    }
    const std::string path = stream.ReadString();
    auto bundle = std::make_shared<Bundle>();
    BundleLinker linker(*bundle);
    for (int32_t count = stream.ReadLength(); count > 0; --count) {
        const std::string name = stream.ReadString();
        const AssetRef<Asset> asset = LoadEntry(stream, linker);
        // The main asset takes the last step of the path: "ui/Menu" gives "Menu". Without a slash,
        // `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole path.
        asset->SetName(name == MAIN_NAME ? path.substr(path.rfind('/') + 1) : name);
        // Added only once it is loaded, so an entry cannot refer to itself.
        bundle->mAssets[name] = asset;
    }
    // Listing comes last, so a load that throws leaves no trace. Expired entries are dropped here,
    // or the list would grow with every path ever loaded.
    std::erase_if(loadedBundles, [](const auto& entry) { return entry.second.expired(); });
    // Loading a path again makes later references find the new bundle; holders of the old one keep
    // it.
    loadedBundles[ToAssetKey(path)] = bundle;
    return bundle;
}

AssetRef<Asset> Bundle::Find(std::string_view name) const {
    const auto place = mAssets.find(name);
    return place == mAssets.end() ? nullptr : place->second;
}

void Bundle::Unload(bool isEndingAssets) {
    // The map is emptied first, so whatever runs while the assets end already finds none of them
    // here.
    for (const auto& [name, asset] : std::exchange(mAssets, {})) {
        if (isEndingAssets) {
            asset->EndLifetime();
        }
    }
}

AssetAddress::AssetAddress(std::string_view text) {
    // "ui/Atlas#Star" gives the path "ui/atlas" and the part "Star": only the path loses its
    // capitals.
    const size_t mark = text.find('#');
    Path = ToAssetKey(text.substr(0, mark));
    Part = mark == std::string_view::npos ? "" : text.substr(mark + 1);
}

std::string ToAssetKey(std::string_view path) {
    std::string key(path);
    for (char& letter : key) {
        // Only ASCII letters change, so the key does not depend on the locale, and other bytes
        // pass through as they are.
        if (letter >= 'A' && letter <= 'Z') {
            letter = static_cast<char>(letter - 'A' + 'a');
        }
    }
    return key;
}

} // namespace Platform
