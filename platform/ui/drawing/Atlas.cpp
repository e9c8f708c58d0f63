/*
 * Stores a packed page with its sprite entries, and turns them back into sprites that share one
 * texture. `WriteTo` puts down the page, the number of entries, then each name with its numbers;
 * `Load` reads the same sequence and hands it to the constructor, which checks each entry and
 * converts its pixels to texture coordinates.
 */
#include "platform/ui/drawing/Atlas.h"

#include "platform/graphics/Texture.h"
#include "serialization/ByteStream.h"

namespace Platform {
namespace {

using Entry = AtlasSheet::Entry;

/// Visits the numbers of an entry in their stored order.
template <class AnyEntry, class Visitor>
void ForEachNumber(AnyEntry& entry, Visitor visit) {
    // Writing and reading both go through here, which keeps them in step: origin, pixel size and
    // size for x, the same for y, then the slice. A changed order would misread atlases that are
    // already stored.
    for (int axis = 0; axis < 2; ++axis) {
        visit(entry.Origin[axis]);
        visit(entry.PixelSize[axis]);
        visit(entry.Size[axis]);
    }
    for (auto* side : {&entry.Slice.Left, &entry.Slice.Top, &entry.Slice.Right, &entry.Slice.Bottom}) {
        visit(*side);
    }
}

// A box lies within another when intersecting the two leaves it unchanged. The slice must leave a
// middle: a width of 20 with 12 cut off on the left and 9 on the right is refused, and so is a
// negative inset.
bool IsSound(const Entry& entry, glm::ivec2 pageSize) {
    const Box page{{0, 0}, pageSize};
    const Box pixels = Box::FromSize(entry.Origin, entry.PixelSize);
    const Box whole{{0, 0}, entry.Size};
    const Box middle = whole.Inset(entry.Slice);
    const auto isWithin = [](const Box& inner, const Box& outer) {
        const Box common = outer.Intersection(inner);
        return !inner.IsEmpty() && common.Min == inner.Min && common.Max == inner.Max;
    };
    return isWithin(pixels, page) && isWithin(whole, {{0, 0}, glm::vec2(Bitmap::MAX_SIDE)}) && isWithin(middle, whole);
}

/// Sprites outlive their bundle, so an atlas may be loaded again while its page is still in use. A second page would
/// cost as much memory again, and its sprites could not be drawn together with the first one's.
std::shared_ptr<const Texture> Share(std::shared_ptr<const Texture> page) {
    static std::vector<std::weak_ptr<const Texture>> pagesInUse;
    // With the expired entries gone, the loop can use the result of `lock()` without testing it.
    std::erase_if(pagesInUse, [](const auto& known) { return known.expired(); });
    for (const auto& known : pagesInUse) {
        if (known.lock()->IsCopyOf(*page)) {
            return known.lock();
        }
    }
    pagesInUse.push_back(page);
    return page;
}

} // namespace

void AtlasSheet::WriteTo(Quarn::ByteStream& payload) const {
    Texture::Store(payload, Page);
    payload.PushLength(Entries.size());
    for (const Entry& entry : Entries) {
        payload.Push(entry.Name);
        ForEachNumber(entry, [&](auto number) { payload.Push(number); });
    }
}

Atlas::Atlas(const std::shared_ptr<const Texture>& page, const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        if (!IsSound(entry, page->Size())) {
            throw Quarn::FormatError("the sprite '" + entry.Name + "' has impossible measures");
        }
        const glm::vec2 first = glm::vec2(entry.Origin) / glm::vec2(page->Size());
        const glm::vec2 last = glm::vec2(entry.Origin + entry.PixelSize) / glm::vec2(page->Size());
        const auto sprite = std::make_shared<Sprite>();
        sprite->SetName(entry.Name);
        sprite->Page = page;
        // Pixels count from the top but areas point up, so y is swapped. On a page of 256 by 256,
        // a piece of 64 by 32 at (64, 32) runs from (0.25, 0.25) at its lower left to (0.5, 0.125)
        // at its upper right.
        sprite->Source = {{first.x, last.y}, {last.x, first.y}};
        sprite->Size = entry.Size;
        sprite->Slice = entry.Slice;
        // Of two entries with the same name, the later one stays.
        mSprites[entry.Name] = sprite;
    }
}

AssetRef<Atlas> Atlas::Load(Quarn::ByteStream& payload, LoadContext& context) {
    const std::shared_ptr<const Texture> page = Share(Texture::Load(payload, context));
    std::vector<Entry> entries(payload.ReadLength(sizeof(Insets)));
    for (Entry& entry : entries) {
        payload.Read(entry.Name);
        ForEachNumber(entry, [&](auto& number) { payload.Read(number); });
    }
    return std::make_shared<Atlas>(page, entries);
}

AssetRef<Sprite> Atlas::Find(std::string_view name) const {
    const auto place = mSprites.find(name);
    return place == mSprites.end() ? nullptr : place->second;
}

} // namespace Platform
