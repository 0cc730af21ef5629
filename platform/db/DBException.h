#pragma once

#include "platform/CString.h"

#include <exception>

// A database operation failed. `m_strError` is the message (the driver's own
// text when the driver refused); `m_strStateNativeOrigin` the driver's
// diagnostics, "State:%s,Native:%ld,Origin:%s" a line for each of its
// records, and empty when the refusal came from this layer.
class CDBException : public std::exception {
public:
    explicit CDBException(CString error, CString stateNativeOrigin = "")
        : m_strError(std::move(error)), m_strStateNativeOrigin(std::move(stateNativeOrigin))
    {
    }

    const char* what() const noexcept override { return m_strError.c_str(); }

    CString m_strError;
    CString m_strStateNativeOrigin;
};
