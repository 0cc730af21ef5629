/*
 * Runs backup jobs on one worker thread and names backup files; the running flag admits one job at
 * a time.
 */
#include "drawing/document/DrawingBackup.h"

#include <filesystem>

CDrawingBackup::CDrawingBackup() : m_lastTime(time(nullptr)) {}

CDrawingBackup::~CDrawingBackup()
{
    Wait();
}

bool CDrawingBackup::Start(std::function<void()> job)
{
    if (m_running.exchange(true))
        return false;
    // A finished thread stays joinable, and assigning over it would end the program, so it is
    // joined first.
    Wait();
    m_worker = std::thread([this, job = std::move(job)] {
        job();
        m_lastTime = time(nullptr);
        m_running = false;
    });
    return true;
}

void CDrawingBackup::Wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

CString CDrawingBackup::MakeBackupPath(const CString& fileName, const char* extension)
{
    std::filesystem::path path(fileName.str());
    path.replace_extension(extension);
    return CString(path.string());
}
