#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/reflection/AnyValue.h"

namespace Quarn {

static_assert(std::endian::native == std::endian::little, "values are stored as their little-endian memory image");

/// The growable buffer through which every binary format is written and read, with one cursor for both.
///
/// Every read, and every count before anything is allocated for it, is checked against the bytes that remain; bad
/// input throws a `FormatError`. A copy of a stream shares the storage but moves and grows by itself.
class ByteStream {
public:
    /// Answers storage of at least `size` zeroed bytes.
    using AllocatorHandle = std::shared_ptr<uint8_t[]> (*)(int32_t size);
    using PushUnknowType = std::function<void(ByteStream& stream, AnyView value)>;
    using ReadUnknowType = std::function<void(ByteStream& stream, AnyRef value)>;

    static constexpr int BEST_COMPRESSION = 12;
    static constexpr int32_t MAX_DECOMPRESSED_SIZE = 256 << 20;

    static std::shared_ptr<uint8_t[]> DefaultAllocHandle(int32_t size);

    /// The next byte to be written or read.
    int32_t Position = 0;
    /// The number of used bytes.
    int32_t Length = 0;

    ByteStream() = default;
    explicit ByteStream(int32_t capacity) : ByteStream(&DefaultAllocHandle, capacity) {}
    ByteStream(AllocatorHandle allocator, int32_t capacity);

    /// Reads the caller's bytes, which must outlive the stream. The first write moves them into storage of its own.
    explicit ByteStream(std::span<const uint8_t> bytes);

    /// Works inside the caller's memory, of which `length` bytes are used, until that is outgrown.
    ByteStream(std::span<uint8_t> memory, int32_t length);

    /// A copy of the bytes in storage of exactly their size, straight from the system's allocator: for bytes that may
    /// wait long, such as a message on a queue, which a pool would keep the memory of after a flood has passed.
    static ByteStream CopyOf(std::span<const uint8_t> bytes);

    /// Whether there is no storage at all; a stream with storage may still have a `Length` of 0.
    bool IsEmpty() const { return mData == nullptr; }
    int32_t Capacity() const { return mCapacity; }
    int32_t Remaining() const { return Length - Position; }

    std::span<const uint8_t> Span() const { return Slice(0, Length); }
    std::span<const uint8_t> RemainingSpan() const { return Slice(Position, Remaining()); }
    std::span<const uint8_t> SliceRemainingBuffer(int32_t length) const { return Slice(Position, length); }
    operator std::span<const uint8_t>() const { return Span(); }
    std::vector<uint8_t> ToArray() const;

    uint8_t operator[](int32_t index) const { return Slice(index, 1).front(); }
    uint8_t& operator[](int32_t index);

    void SetCapacity(int32_t newSize);
    /// Makes sure of `count` used bytes from `Position` on.
    void TryAddLength(int32_t count);
    void Clear() { Position = Length = 0; }

    /// Steps over `count` bytes and answers where they are, for the caller to fill them.
    uint8_t* Advance(size_t count) {
        if (Position < 0 || count > MAX_LENGTH || Position + static_cast<int64_t>(count) > mWritable) [[unlikely]] {
            MakeRoom(count);
        }
        uint8_t* bytes = mData + Position;
        Position += static_cast<int32_t>(count);
        Length = Position > Length ? Position : Length;
        return bytes;
    }

    /// The storage from `Position` on, for a writer that fills it first and calls `Advance` afterwards.
    std::span<uint8_t> Room() {
        uint8_t* bytes = Advance(0);
        return {bytes, static_cast<size_t>(mWritable - Position)};
    }

    /// Steps over `count` bytes and answers them. They are valid as long as the storage.
    std::span<const uint8_t> ReadBytes(size_t count) {
        if (Position < 0 || Position > Length || Length > mCapacity || count > static_cast<size_t>(Remaining()))
            [[unlikely]] {
            ThrowPastEnd(count);
        }
        const std::span<const uint8_t> bytes(mData + Position, count);
        Position += static_cast<int32_t>(count);
        return bytes;
    }

    /// Writes a fixed-width value as its memory image, a string as its byte count and bytes, and a vector or map of
    /// any of these as its count and content.
    template <class T>
    void Push(const T& value) {
        // Texts first: a `string_view` would pass for an image, that of its pointer.
        if constexpr (std::convertible_to<const T&, std::string_view>) {
            PushString(value);
        } else if constexpr (Detail::ImageFormOf<T>() == EImageForm::Exact) {
            std::memcpy(Advance(sizeof(T)), &value, sizeof(T));
        } else {
            PushValue(TypeOf<T>(), &value);
        }
    }

    /// Reads what `Push` wrote. A vector is replaced; a map keeps the entries that are not overwritten.
    template <class T>
    void Read(T& value) {
        if constexpr (Detail::ImageFormOf<T>() == EImageForm::Exact) {
            std::memcpy(static_cast<void*>(&value), ReadBytes(sizeof(T)).data(), sizeof(T));
        } else {
            ReadValue(TypeOf<T>(), &value);
        }
    }

    template <class T>
    T Read() {
        T value{};
        Read(value);
        return value;
    }

    template <class T>
    std::vector<T> ReadArray() {
        return Read<std::vector<T>>();
    }

    template <class T>
    std::vector<std::vector<T>> ReadArray2() {
        return Read<std::vector<std::vector<T>>>();
    }

    /// `Push` and `Read` for a type that is known only at run time.
    void PushValue(const TypeInfo& type, const void* value);
    void ReadValue(const TypeInfo& type, void* value);

    /// `count` memory images back to back, with padding as zeros.
    void PushImages(const TypeInfo& type, const void* values, size_t count);
    void ReadImages(const TypeInfo& type, void* values, size_t count);

    /// Seven bits a byte with the sign in bit 0. Throws an `ArgumentError` unless -2^62 < value < 2^62.
    void PushVInt(int64_t value);
    int64_t ReadVInt();

    void PushVInt(std::span<const int32_t> values);
    void PushVInt(std::span<const int64_t> values);
    void ReadVInt(std::vector<int32_t>& values);
    void ReadVInt(std::vector<int64_t>& values);

    void PushLength(size_t length) { PushVInt(static_cast<int64_t>(length)); }
    /// Reads the count of elements that take at least `elementSize` bytes each and must all fit in what remains.
    int32_t ReadLength(size_t elementSize = 1);

    /// Invalid UTF-8 is read as replacement characters.
    void PushString(std::string_view text);
    std::string ReadString();
    void PushStringWithoutHead(std::string_view text);
    std::string ReadStringWithoutHead();

    /// Fills the first strings of `result`, which grows if need be, and leaves the others as they are.
    std::vector<std::string> ReadStrings(std::vector<std::string> result = {});

    void CopyFrom(std::span<const uint8_t> from);
    void CopyFrom(std::span<const uint8_t> from, int32_t fromIndex, int32_t size);
    void CopyFrom(std::istream& stream);
    /// A negative position means the present one. Bytes that the stream does not deliver are written as zeros.
    void CopyFrom(std::istream& stream, int64_t streamPosition, int32_t size);

    /// Writes both lengths and one LZ4 block, and ends the stream there.
    void PushAndCompression(std::span<const uint8_t> source, int level = BEST_COMPRESSION);
    /// Unpacks to `destination.Position`, which stays where it is, and answers the number of bytes.
    int32_t ReadAndDecompression(ByteStream& destination);
    std::vector<uint8_t> ReadAndDecompression();

    /// The object form: a presence byte, then a number, string, collection or record. When there is a callback, it
    /// gets the records and every other type.
    void PushObject(AnyView value, const PushUnknowType& pushUnknown = {});
    AnyValue ReadObject(const TypeInfo& valueType, const ReadUnknowType& readUnknown = {});
    void ReadObject(AnyRef value, const ReadUnknowType& readUnknown = {});

    /// The position, the length and the first thousand bytes in hexadecimal.
    std::string ToString() const;
    /// Whether both have storage and the same used bytes.
    bool Equals(const ByteStream& other) const;

private:
    friend struct ByteStreamPoolAllocator;

    static constexpr size_t MAX_LENGTH = 1 << 30;

    std::span<const uint8_t> Slice(int32_t start, int32_t length) const;
    void MakeRoom(size_t count);
    [[noreturn]] void ThrowPastEnd(size_t count) const;

    uint8_t* mData = nullptr;
    int32_t mCapacity = 0;
    /// The capacity, or 0 while the bytes are the caller's constant ones.
    int32_t mWritable = 0;
    std::shared_ptr<uint8_t[]> mStorage;
    AllocatorHandle mAllocator = nullptr;
};

/// A stream whose storage is rented from a pool that all threads share, so that steady traffic allocates nothing.
/// The storage goes back when the last stream that uses it ends. The pool keeps whatever it has taken from the system
/// for as long as the process runs, so it serves only streams that end soon; what may wait long takes
/// `ByteStream::CopyOf`.
struct ByteStreamPoolAllocator {
    ByteStream Stream;

    static std::shared_ptr<uint8_t[]> PoolAllocHandle(int32_t size);
    /// What the pool holds of the system's memory now, in use or kept for reuse.
    static size_t PooledBytes();
    static ByteStreamPoolAllocator Create(int32_t capacity, bool isSetLength = false);

    int32_t Position() const { return Stream.Position; }
    void SetPosition(int32_t position) { Stream.Position = position; }

    std::span<const uint8_t> Span() const { return Stream.Span(); }
    operator std::span<const uint8_t>() const { return Span(); }
    /// The rented block cut to `Length`, to be filled in place. Throws an `IndexError` when `Length` lies beyond the
    /// block, and a `TypeError` when the storage was not rented, as after `Dispose` or `SetByteStream` with a plain
    /// stream.
    std::span<uint8_t> Memory();

    void SetByteStream(const ByteStream& stream) { Stream = stream; }
    void Dispose() { Stream = ByteStream(); }
};

} // namespace Quarn
