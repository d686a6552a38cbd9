#pragma once

#include "device_tools/pages/fieldbinder.h"

#include "device_protocol/paramlinecrossing.h"

#include <QPoint>

#include <functional>

class FFmpegWidget;

// One crossing line of a record, read and written by value.
struct LineAccess
{
    std::function<NSD_LINE_S()> get;
    std::function<void(const NSD_LINE_S &)> set;
};

// The line of one rule drawn over a preview: its end points, direction mode and arrow code.
// Stored: what the preview holds once the user drew the line, changed its direction or cleared
// it, else the four fields as read (no pixel round trip). Nothing else of the rule is touched.
class LineBinder : public PageBinder
{
public:
    LineBinder(const ShowingGuard &showing, FFmpegWidget *preview, LineAccess line);

    // Empties the preview's line and opens it for drawing; the next store writes no line.
    void Clear();

    // The line fields of drawn over those of rule.
    static void CopyLine(const NSD_LINE_S &drawn, NSD_LINE_S *rule);

protected:
    void Load() override;
    void Save(bool touched) override;

private:
    struct Drawn
    {
        QPoint start;
        QPoint end;
        int direction = 0;
        bool drawable = true;
        bool operator==(const Drawn &other) const
        {
            return start == other.start && end == other.end && direction == other.direction
                && drawable == other.drawable;
        }
    };
    Drawn Current() const;

    FFmpegWidget *m_preview;
    LineAccess m_line;
    NSD_LINE_S m_loaded {};
    Drawn m_shown;
    bool m_cleared = false;
};
