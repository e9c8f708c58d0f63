/*
 * Writes values to a growable byte buffer and reads them back, guided by type descriptions.
 * PushValue and ReadValue choose the form by kind: strings, arrays and maps carry a count in
 * front, other types go as fixed-width images. Growth goes through SetCapacity, which swaps the
 * storage, so a pointer into the buffer may not be kept across a write. On reading, an announced
 * count or unpacked size is checked against the bytes present before memory is set aside for it,
 * and a bad one ends in a FormatError. The pool allocator at the end supplies storage that is
 * reused between streams.
 */
#include "serialization/ByteStream.h"

#include <algorithm>
#include <atomic>
#include <istream>
#include <memory_resource>

#include <lz4hc.h>

#include "base/Errors.h"
#include "base/logging/FDebug.h"
#include "base/math/MathEx.h"
#include "base/text/Utf8.h"
#include "serialization/VInt.h"

namespace Quarn {
namespace {

constexpr int32_t FIRST_CAPACITY = 16;
constexpr int32_t MAX_SHOWN_BYTES = 1000;
// The pool is asked to serve blocks up to 1 MiB itself; larger ones pass through to the system.
constexpr size_t LARGEST_POOLED_BLOCK = 1 << 20;
/// No LZ4 block unpacks to more than this many times its size.
constexpr int64_t MAX_COMPRESSION_RATIO = 255;

// Combining all bytes with OR shows in one pass whether any has its top bit set. Pure ASCII is
// already valid UTF-8 and is copied as it is, so only other text pays for the repair.
void DecodeText(std::span<const uint8_t> bytes, std::string& text) {
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    uint8_t allBits = 0;
    for (const uint8_t byte : bytes) {
        allBits |= byte;
    }
    constexpr uint8_t FIRST_BEYOND_ASCII = 0x80;
    if (allBits < FIRST_BEYOND_ASCII) {
        text = raw;
    } else {
        text = Utf8::ReplaceInvalid(raw);
    }
}

/// Copies the fields and nothing between them. It serves both directions, since an image is laid out like its value.
void CopyFields(const TypeInfo& type, void* to, const void* from) {
    // An Exact type is copied whole, without a walk through its members. A bool that gets past
    // this test is brought to 0 or 1, because a byte such as 7 from the stream is no valid C++
    // bool.
    if (type.Image == EImageForm::Exact) {
        std::memcpy(to, from, type.Size);
    } else if (type.Kind == ETypeKind::Bool) {
        *static_cast<uint8_t*>(to) = *static_cast<const uint8_t*>(from) != 0 ? 1 : 0;
    } else {
        for (const MemberInfo& member : type.Members()) {
            if (member.Kind == EMemberKind::Field) {
                CopyFields(*member.Type, member.In(to), member.In(from));
            }
        }
    }
}

void CopyImages(const TypeInfo& type, void* to, const void* from, size_t count) {
    for (size_t offset = 0; offset < count * type.Size; offset += type.Size) {
        CopyFields(type, static_cast<uint8_t*>(to) + offset, static_cast<const uint8_t*>(from) + offset);
    }
}

// PushValue and ReadValue send whatever is not a string, array or map down the image path, so a
// type that has no image ends up here and is refused before a byte is moved.
void RequireImage(const TypeInfo& type) {
    if (type.Image == EImageForm::None) [[unlikely]] {
        throw TypeError("not a fixed-width type: " + type.FullName());
    }
}

/// The fewest bytes that `PushValue` can write for a type.
size_t LeastSize(const TypeInfo& type) {
    // Without an image it is a string, array or map, which writes a count even when it is empty.
    return type.Image != EImageForm::None ? type.Size : 1;
}

// Fixed-width elements go out as one block, others one by one through PushValue, which comes back
// here for nested arrays. ReadArrayInto has to make the same choice, since the stream does not
// record which form was used.
void PushArray(ByteStream& stream, const TypeInfo& type, const void* array) {
    const TypeInfo& element = *type.Element;
    const size_t count = type.Array->Count(array);
    stream.PushLength(count);
    if (element.Image != EImageForm::None) {
        stream.PushImages(element, type.Array->Data(array), count);
    } else {
        ForEachElement({&type, array}, [&](AnyView item) { stream.PushValue(element, item.Address); });
    }
}

void ReadArrayInto(ByteStream& stream, const TypeInfo& type, void* array) {
    const TypeInfo& element = *type.Element;
    // The count is checked against the elements' least size before the array is resized to it.
    const size_t count = stream.ReadLength(LeastSize(element));
    if (element.Image != EImageForm::None) {
        stream.ReadImages(element, type.Array->Resize(array, count), count);
    } else {
        ResizeAndVisit({&type, array}, count, [&](AnyRef item) { stream.ReadValue(element, item.Address); });
    }
}

void PushMap(ByteStream& stream, const TypeInfo& type, const void* map) {
    stream.PushLength(type.Map->Count(map));
    ForEachEntry({&type, map}, [&](AnyView key, AnyView value) {
        stream.PushValue(*key.Type, key.Address);
        stream.PushValue(*value.Type, value.Address);
    });
}

void ReadMap(ByteStream& stream, const TypeInfo& type, void* map) {
    // An entry takes at least its key and its value, so the two least sizes add up.
    const int32_t count = stream.ReadLength(LeastSize(*type.Key) + LeastSize(*type.Element));
    // One key object is filled anew for each entry. Entries that the map already holds are not
    // removed here.
    const AnyValue key = AnyValue::New(*type.Key);
    for (int32_t index = 0; index < count; ++index) {
        stream.ReadValue(*type.Key, key.Ref().Address);
        stream.ReadValue(*type.Element, type.Map->GetOrAdd(map, key.Ref().Address));
    }
}

template <class Integer>
void PushVInts(ByteStream& stream, std::span<const Integer> values) {
    stream.PushLength(values.size());
    for (const Integer value : values) {
        stream.PushVInt(value);
    }
}

template <class Integer>
void ReadVInts(ByteStream& stream, std::vector<Integer>& values) {
    // A count above the bytes that remain is refused, which fits because each VInt takes at least
    // one.
    values.resize(stream.ReadLength());
    for (Integer& value : values) {
        value = static_cast<Integer>(VInt::Read(stream));
    }
}

/// A compression wrapper whose announced size has been found plausible.
struct CompressedBlock {
    int32_t RawSize;
    // A view into the stream's own buffer, so it is good only until that stream grows or goes
    // away.
    std::span<const uint8_t> Bytes;

    // Reads the unpacked size, the packed size and then the block, in the order in which
    // PushAndCompression writes them.
    explicit CompressedBlock(ByteStream& stream) : RawSize(stream.Read<int32_t>()) {
        Bytes = stream.ReadBytes(stream.Read<uint32_t>());
        // Keeps a damaged header from making the caller reserve a huge buffer: 10 packed bytes may
        // announce at most 2550.
        if (RawSize < 0 || RawSize > ByteStream::MAX_DECOMPRESSED_SIZE ||
            RawSize > std::ssize(Bytes) * MAX_COMPRESSION_RATIO) {
            throw FormatError(fmt::format("decompress error: {} bytes announced for {}", RawSize, Bytes.size()));
        }
    }

    // The target needs room for RawSize bytes. When that is 0 its address may be null, as from an
    // empty vector, so LZ4 gets the address of a dummy byte.
    void UnpackTo(uint8_t* out) const {
        char unused = 0;
        const int produced = LZ4_decompress_safe(reinterpret_cast<const char*>(Bytes.data()),
                                                 RawSize > 0 ? reinterpret_cast<char*>(out) : &unused,
                                                 static_cast<int>(Bytes.size()), RawSize);
        // LZ4 answers a negative number for damaged data; a smaller number than announced would
        // leave the end of the target unfilled.
        if (produced != RawSize) {
            throw FormatError("decompress error");
        }
    }
};

/// The pool, and what it has taken from the system.
class StreamPool final : public std::pmr::memory_resource {
public:
    // A plain tally that orders no other memory, so relaxed access is enough.
    std::atomic<size_t> Held = 0;
    // Draws its chunks from this very object. Held therefore counts free blocks that the pool
    // keeps for reuse as well, not just what streams are using. The 0 leaves the number of blocks
    // in a chunk to the library.
    std::pmr::synchronized_pool_resource Pool{{0, LARGEST_POOLED_BLOCK}, this};

private:
    // Only the pool calls these, for a chunk at a time or a block too large to pool.
    void* do_allocate(size_t bytes, size_t alignment) override {
        void* block = std::pmr::new_delete_resource()->allocate(bytes, alignment);
        Held.fetch_add(bytes, std::memory_order_relaxed);
        return block;
    }

    void do_deallocate(void* block, size_t bytes, size_t alignment) override {
        Held.fetch_sub(bytes, std::memory_order_relaxed);
        std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
    }

    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

StreamPool& ThePool() {
    // Never destroyed: a worker thread or a static object may still hold a block at exit.
    static auto* const pool = new StreamPool();
    return *pool;
}

} // namespace

void VInt::ThrowTooLong() {
    throw FormatError("a VInt is longer than 9 bytes");
}

std::shared_ptr<uint8_t[]> ByteStream::DefaultAllocHandle(int32_t size) {
    // Value-initialises the array, so fresh storage holds zeros. CopyOf goes without that, since
    // it fills every byte at once.
    return std::make_shared<uint8_t[]>(size);
}

// Rounding up to a power of two keeps a run of small writes from reallocating each time: a request
// for 20 bytes gets 32.
ByteStream::ByteStream(AllocatorHandle allocator, int32_t capacity) : mAllocator(allocator) {
    FDebug::Assert(capacity <= static_cast<int32_t>(MAX_LENGTH), "overflow");
    mWritable = mCapacity = MathEx::GetNextPowerOfTwo(capacity);
    mStorage = allocator(mCapacity);
    mData = mStorage.get();
}

ByteStream::ByteStream(std::span<const uint8_t> bytes)
    : ByteStream({const_cast<uint8_t*>(bytes.data()), bytes.size()}, static_cast<int32_t>(bytes.size())) {
    // With nothing marked writable, SetCapacity copies the bytes into storage of the stream's own
    // as soon as any room is asked for, and so the caller's const memory stays unchanged in spite
    // of the cast. Until then the caller has to keep it alive.
    mWritable = 0;
}

// Borrows the memory without owning it, so the caller keeps it alive. Writes land in it directly
// until more room is needed than it has; from then on the stream works on a copy.
ByteStream::ByteStream(std::span<uint8_t> memory, int32_t length)
    : Length(length),
      mData(memory.data()),
      mCapacity(static_cast<int32_t>(memory.size())),
      mWritable(mCapacity),
      mAllocator(&DefaultAllocHandle) {
    FDebug::Assert(memory.size() <= MAX_LENGTH && length >= 0 && length <= mCapacity, "overflow");
}

ByteStream ByteStream::CopyOf(std::span<const uint8_t> bytes) {
    FDebug::Assert(bytes.size() <= MAX_LENGTH, "overflow");
    ByteStream copy;
    copy.mStorage = std::make_shared_for_overwrite<uint8_t[]>(bytes.size());
    copy.mData = copy.mStorage.get();
    copy.Length = copy.mCapacity = copy.mWritable = static_cast<int32_t>(bytes.size());
    copy.mAllocator = &DefaultAllocHandle;
    std::ranges::copy(bytes, copy.mData);
    return copy;
}

std::span<const uint8_t> ByteStream::Slice(int32_t start, int32_t length) const {
    // The limit is the capacity and not Length. Subtracting start, instead of adding it to length,
    // keeps the test from overflowing.
    FDebug::Assert(start >= 0 && length >= 0 && length <= mCapacity - start, "overflow");
    return {mData + start, static_cast<size_t>(length)};
}

std::vector<uint8_t> ByteStream::ToArray() const {
    const std::span<const uint8_t> bytes = Span();
    return {bytes.begin(), bytes.end()};
}

uint8_t& ByteStream::operator[](int32_t index) {
    FDebug::Assert(index >= 0 && index < mCapacity, "overflow");
    // The reference can be written through, so a view of read-only bytes takes its own copy here,
    // even if the caller only reads. On other streams this changes nothing. The reference does not
    // survive the next growth.
    SetCapacity(mCapacity);
    return mData[index];
}

void ByteStream::SetCapacity(int32_t newSize) {
    // Compared with mWritable and not mCapacity, so that a read-only view, where it is 0, is
    // copied even though it is large enough.
    if (newSize <= mWritable) {
        return;
    }
    // A stream that has no allocator yet gets the default one at its first growth, and at least 16
    // bytes.
    if (mAllocator == nullptr) {
        mAllocator = &DefaultAllocHandle;
        newSize = std::max(newSize, FIRST_CAPACITY);
    }
    // Never less than the old capacity, since all of that is copied below. Writing 4 bytes at the
    // start of a read-only view of 100 asks for only 4, yet the copy must hold all 100.
    ByteStream grown(mAllocator, std::max(newSize, mCapacity));
    FDebug::NotNull(grown.mData);
    std::copy_n(mData, mCapacity, grown.mData);
    grown.Position = Position;
    grown.Length = Length;
    *this = std::move(grown);
}

void ByteStream::TryAddLength(int32_t count) {
    if (count > 0) {
        // Goes forward and back again: Advance provides the room, and Position ends where it was.
        Advance(count);
        Position -= count;
    }
}

void ByteStream::MakeRoom(size_t count) {
    // The count is tested alone before it is added to Position, so the sum cannot wrap around, and
    // the cast below stays in range.
    FDebug::Assert(Position >= 0 && count <= MAX_LENGTH && Position + count <= MAX_LENGTH, "overflow");
    SetCapacity(Position + static_cast<int32_t>(count));
}

void ByteStream::ThrowPastEnd(size_t count) const {
    throw FormatError(fmt::format("read past the end: {} bytes at position {} of {}", count, Position, Length));
}

void ByteStream::PushValue(const TypeInfo& type, const void* value) {
    switch (type.Kind) {
        case ETypeKind::String: return PushString(*static_cast<const std::string*>(value));
        case ETypeKind::Array: return PushArray(*this, type, value);
        case ETypeKind::Map: return PushMap(*this, type, value);
        default: return PushImages(type, value, 1);
    }
}

// Has to mirror PushValue case by case. The stream holds no type marks, so reading with another
// type would misplace everything that follows.
void ByteStream::ReadValue(const TypeInfo& type, void* value) {
    switch (type.Kind) {
        case ETypeKind::String: return DecodeText(ReadBytes(ReadLength()), *static_cast<std::string*>(value));
        case ETypeKind::Array: return ReadArrayInto(*this, type, value);
        case ETypeKind::Map: return ReadMap(*this, type, value);
        default: return ReadImages(type, value, 1);
    }
}

void ByteStream::PushImages(const TypeInfo& type, const void* values, size_t count) {
    RequireImage(type);
    const size_t size = count * type.Size;
    uint8_t* out = Advance(size);
    if (type.Image == EImageForm::Exact) {
        std::copy_n(static_cast<const uint8_t*>(values), size, out);
    } else {
        // CopyImages skips the padding between fields. Without this, the gaps would keep whatever
        // the buffer held before, and equal values could give different bytes.
        std::fill_n(out, size, 0);
        CopyImages(type, out, values, count);
    }
}

void ByteStream::ReadImages(const TypeInfo& type, void* values, size_t count) {
    RequireImage(type);
    const std::span<const uint8_t> bytes = ReadBytes(count * type.Size);
    if (type.Image == EImageForm::Exact) {
        std::copy_n(bytes.data(), bytes.size(), static_cast<uint8_t*>(values));
    } else {
        CopyImages(type, values, bytes.data(), count);
    }
}

void ByteStream::PushVInt(int64_t value) {
    // Both ends are excluded, so the range is symmetric: -LIMIT is refused just as LIMIT is.
    if (value <= -VInt::LIMIT || value >= VInt::LIMIT) [[unlikely]] {
        throw ArgumentError(fmt::format("{} does not fit a VInt", value));
    }
    const uint64_t folded = VInt::Fold(value);
    // The size is worked out first, so that Advance takes exactly the bytes that are then encoded.
    VInt::Encode(folded, Advance(VInt::SizeOf(folded)));
}

int64_t ByteStream::ReadVInt() {
    return VInt::Read(*this);
}

void ByteStream::PushVInt(std::span<const int32_t> values) {
    PushVInts(*this, values);
}

void ByteStream::PushVInt(std::span<const int64_t> values) {
    PushVInts(*this, values);
}

void ByteStream::ReadVInt(std::vector<int32_t>& values) {
    ReadVInts(*this, values);
}

void ByteStream::ReadVInt(std::vector<int64_t>& values) {
    ReadVInts(*this, values);
}

int32_t ByteStream::ReadLength(size_t elementSize) {
    const int64_t count = VInt::Read(*this);
    // Testing the count alone first keeps the product small and also limits elements of size 0.
    // With 12 bytes left, 3 elements of 4 bytes pass and 4 do not.
    if (count < 0 || count > Remaining() || count * static_cast<int64_t>(elementSize) > Remaining()) [[unlikely]] {
        throw FormatError(fmt::format("a count of {} does not fit the {} bytes that remain", count, Remaining()));
    }
    return static_cast<int32_t>(count);
}

void ByteStream::PushString(std::string_view text) {
    // Counts bytes and not characters, so a letter beyond ASCII adds more than one.
    PushLength(text.size());
    CopyFrom(Utf8::Bytes(text));
}

std::string ByteStream::ReadString() {
    return Read<std::string>();
}

void ByteStream::PushStringWithoutHead(std::string_view text) {
    CopyFrom(Utf8::Bytes(text));
}

std::string ByteStream::ReadStringWithoutHead() {
    std::string text;
    // Nothing marks where the text ends, so it takes all that remains and has to be the last thing
    // in the stream.
    DecodeText(ReadBytes(Remaining()), text);
    return text;
}

std::vector<std::string> ByteStream::ReadStrings(std::vector<std::string> result) {
    const size_t count = ReadLength();
    // Grows the vector if needed but does not shrink it: with 5 strings passed in and 3 in the
    // stream, the first 3 are replaced and the last 2 stay. Strings passed in can lend their
    // memory to the new texts.
    result.resize(std::max(result.size(), count));
    for (std::string& text : std::span(result).first(count)) {
        Read(text);
    }
    return result;
}

void ByteStream::CopyFrom(std::span<const uint8_t> from) {
    // The bytes may be our own, so they must outlive the storage's growth.
    const auto outgrown = Position + std::ssize(from) > mWritable ? mStorage : nullptr;
    // An empty span may have a null address, which memmove must not be given.
    if (!from.empty()) {
        // Source and target may overlap when a stream copies from itself, which memcpy would not
        // allow.
        std::memmove(Advance(from.size()), from.data(), from.size());
    }
}

void ByteStream::CopyFrom(std::span<const uint8_t> from, int32_t fromIndex, int32_t size) {
    FDebug::Assert(fromIndex >= 0 && size >= 0 && size <= std::ssize(from) - fromIndex, "overflow");
    CopyFrom(from.subspan(fromIndex, size));
}

void ByteStream::CopyFrom(std::istream& stream) {
    // An earlier read to the end may have left the stream in a failed state, in which seeking does
    // nothing.
    stream.clear();
    const int64_t size = stream.seekg(0, std::ios::end).tellg();
    // A stream that cannot seek answers -1 as its size.
    if (size < 0 || size > static_cast<int64_t>(MAX_LENGTH)) {
        throw IOError("the stream has no size, or is too long");
    }
    CopyFrom(stream, 0, static_cast<int32_t>(size));
}

void ByteStream::CopyFrom(std::istream& stream, int64_t streamPosition, int32_t size) {
    // A negative position means to read on from where the stream stands.
    if (streamPosition >= 0) {
        stream.clear();
        stream.seekg(streamPosition);
    }
    uint8_t* out = Advance(size);
    // If the stream ends early, the rest of the range holds zeros instead of old bytes.
    std::fill_n(out, size, 0);
    stream.read(reinterpret_cast<char*>(out), size);
}

void ByteStream::PushAndCompression(std::span<const uint8_t> source, int level) {
    FDebug::Assert(std::ssize(source) <= MAX_DECOMPRESSED_SIZE, "compress error");
    const auto rawSize = static_cast<int32_t>(source.size());
    // The bound covers data that does not shrink at all, so the packed block fits in any case.
    std::vector<uint8_t> block(LZ4_compressBound(rawSize));
    // An empty source may have a null address, so LZ4 is given that of an empty literal instead.
    const int32_t size =
        LZ4_compress_HC(source.empty() ? "" : reinterpret_cast<const char*>(source.data()),
                        reinterpret_cast<char*>(block.data()), rawSize, static_cast<int>(block.size()), level);
    FDebug::Assert(size > 0, "compress error");
    Push(rawSize);
    Push(size);
    CopyFrom(block, 0, size);
    // Cuts off what lay behind the block when the stream is written over older content.
    Length = Position;
}

int32_t ByteStream::ReadAndDecompression(ByteStream& destination) {
    const CompressedBlock block(*this);
    // Makes room without moving Position, and Advance(0) then only yields the address there. The
    // destination is left standing at the first unpacked byte, ready to be read.
    destination.TryAddLength(block.RawSize);
    block.UnpackTo(destination.Advance(0));
    return block.RawSize;
}

std::vector<uint8_t> ByteStream::ReadAndDecompression() {
    const CompressedBlock block(*this);
    std::vector<uint8_t> bytes(block.RawSize);
    block.UnpackTo(bytes.data());
    return bytes;
}

std::string ByteStream::ToString() const {
    std::string text = fmt::format("Position:{}|Size:{}|", Position, Length);
    // Starts at the front whatever the Position is. A long stream is cut after 1000 bytes, while
    // Size still tells its full length.
    for (const uint8_t byte : Slice(0, std::min(Length, MAX_SHOWN_BYTES))) {
        text += fmt::format("{:02x} ", byte);
    }
    return text;
}

bool ByteStream::Equals(const ByteStream& other) const {
    // An empty stream equals nothing, not even another empty one.
    return !IsEmpty() && !other.IsEmpty() && std::ranges::equal(Span(), other.Span());
}

std::shared_ptr<uint8_t[]> ByteStreamPoolAllocator::PoolAllocHandle(int32_t size) {
    // The bytes and their reference count share one block, which returns to the pool when the last
    // owner lets go. The address of this function also serves as the mark by which Memory
    // recognises a pooled stream.
    return std::allocate_shared<uint8_t[]>(std::pmr::polymorphic_allocator<uint8_t>(&ThePool().Pool), size);
}

size_t ByteStreamPoolAllocator::PooledBytes() {
    return ThePool().Held.load(std::memory_order_relaxed);
}

std::span<uint8_t> ByteStreamPoolAllocator::Memory() {
    if (Stream.mAllocator != &PoolAllocHandle || Stream.mStorage == nullptr) {
        throw TypeError("the stream's storage is not rented from the pool");
    }
    // A span longer than the block would reach into memory that belongs to other streams.
    if (Stream.Length < 0 || Stream.Length > Stream.mCapacity) {
        throw IndexError(
            fmt::format("length {} lies beyond the rented block of {} bytes", Stream.Length, Stream.mCapacity));
    }
    return {Stream.mData, static_cast<size_t>(Stream.Length)};
}

ByteStreamPoolAllocator ByteStreamPoolAllocator::Create(int32_t capacity, bool isSetLength) {
    ByteStreamPoolAllocator pooled{ByteStream(&PoolAllocHandle, capacity)};
    // Counts the requested bytes as content at once, so that Memory spans them. It follows the
    // request and not the rounded block: 100 bytes asked for give a span of 100, though the block
    // has 128.
    if (isSetLength) {
        pooled.Stream.TryAddLength(capacity);
    }
    return pooled;
}

} // namespace Quarn
