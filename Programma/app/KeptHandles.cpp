/*
 * One timer lets all kept blocks go together; every Keep restarts it, even with null.
 */
#include "app/KeptHandles.h"

void CKeptHandles::Keep(std::unique_ptr<CSharedMemory> block)
{
    if (block)
        m_blocks.push_back(std::move(block));
    m_timer.Start(kKeepMs, [this] { CloseAll(); });
}

void CKeptHandles::CloseAll()
{
    m_timer.Stop();
    for (auto& block : m_blocks)
        block.reset();
    m_blocks.clear();
}
