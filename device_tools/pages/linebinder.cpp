/*
 * Moves one rule's line between a page's record and the preview it is drawn on. Load gives the
 * line to the preview and notes how the preview then holds it; Save compares against that note to
 * tell a redrawn line from an untouched one.
 */
#include "device_tools/pages/linebinder.h"

#include "device_tools/video/ffmpegwidget.h"

LineBinder::LineBinder(const ShowingGuard &showing, FFmpegWidget *preview, LineAccess line)
    : PageBinder(showing)
    , m_preview(preview)
    , m_line(std::move(line))
{
}

void LineBinder::Clear()
{
    m_preview->clearAreaLine();
    m_cleared = true;
}

void LineBinder::CopyLine(const NSD_LINE_S &drawn, NSD_LINE_S *rule)
{
    rule->double_direct = drawn.double_direct;
    rule->forbidden_direct = drawn.forbidden_direct;
    rule->start_point = drawn.start_point;
    rule->end_point = drawn.end_point;
}

void LineBinder::Load()
{
    m_loaded = m_line.get();
    m_cleared = false;
    m_preview->setAreaLine(&m_loaded);
    // Taken after setAreaLine, so it is the preview's own form of the line, and a later difference
    // means a change there.
    m_shown = Current();
}

void LineBinder::Save(bool)
{
    // Read afresh, so the rule's other fields keep what the record holds now. The touched flag is
    // ignored because this binder watches no signal.
    NSD_LINE_S rule = m_line.get();
    if (!m_cleared && Current() == m_shown) {
        CopyLine(m_loaded, &rule); // not redrawn: as read
    } else {
        NSD_LINE_S drawn {};
        m_preview->getAreaLine(&drawn);
        CopyLine(drawn, &rule);
    }
    m_line.set(rule);
}

LineBinder::Drawn LineBinder::Current() const
{
    const FFmpegWidget::AreaState state = m_preview->areaState();
    Drawn drawn;
    drawn.start = state.lineStart;
    drawn.end = state.lineEnd;
    drawn.direction = state.lineDirection;
    drawn.drawable = state.lineDrawable;
    return drawn;
}
