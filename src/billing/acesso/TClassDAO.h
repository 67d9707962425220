#pragma once
// Common ancestor of the table-specific data-access classes (prices, price tables, payment
// types): each owns its TDAO objects and declares its own typed operations.

class TClassDAO
{
public:
    TClassDAO() = default;
    virtual ~TClassDAO() = default;
    TClassDAO(const TClassDAO&) = delete;
    TClassDAO& operator=(const TClassDAO&) = delete;
};
