#pragma once

// A rib of a wing panel; only what the element references need of it.
class CCentina
{
public:
    explicit CCentina(int id = 0) : m_Id(id) {}

    int GetId() const { return m_Id; }

private:
    int m_Id;
};
