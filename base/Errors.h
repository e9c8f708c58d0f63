#pragma once

#include <stdexcept>

namespace Quarn {

/// The base of every exception that our code throws, and the type of those that no caller tells apart.
/// `what()` is a short text that is fit for a log line.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A broken internal promise: a failed assertion, or something missing that must exist.
class AssertionError : public Error {
public:
    using Error::Error;
};

/// A value that must be there and is absent: what `FDebug::NotNull` throws.
class NullReferenceError : public AssertionError {
public:
    using AssertionError::AssertionError;
};

/// An argument that the operation cannot work with.
class ArgumentError : public Error {
public:
    using Error::Error;
};

/// An index or a size outside what a container holds.
class IndexError : public Error {
public:
    using Error::Error;
};

/// A key, name or sid that a table does not have.
class KeyNotFoundError : public Error {
public:
    using Error::Error;
};

/// An operation that the object's present state does not allow.
class InvalidOperationError : public Error {
public:
    using Error::Error;
};

/// An unknown type name, or an object of another type than the one asked for.
class TypeError : public Error {
public:
    using Error::Error;
};

/// Bytes or text from outside that do not follow their format.
class FormatError : public Error {
public:
    using Error::Error;
};

/// A file, socket or device that failed.
class IOError : public Error {
public:
    using Error::Error;
};

/// Ends a flow on purpose. It is not a failure, so nobody reports it.
class CanceledError : public Error {
public:
    CanceledError() : Error("canceled") {}
};

} // namespace Quarn
