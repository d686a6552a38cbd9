#pragma once

#include "device_tools/pages/showingguard.h"

#include <QMetaObject>
#include <QObject>
#include <QtGlobal>

#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

// One unsigned field of a page's record, read and written by value: records are packed, so a
// binder never keeps a pointer or reference to the field itself.
struct FieldAccess
{
    std::function<quint32()> get;
    std::function<void(quint32)> set;
    quint32 max = 0; // the largest value the field holds
};

// FieldAccess of an unsigned member of a record the page owns, e.g. PAGE_FIELD(m_record.on).
#define PAGE_FIELD(field)                                                                                    \
    FieldAccess                                                                                              \
    {                                                                                                        \
        [this]() { return quint32(field); },                                                                 \
            [this](quint32 value) { field = static_cast<std::remove_reference_t<decltype(field)>>(value); }, \
            quint32(std::numeric_limits<std::remove_reference_t<decltype(field)>>::max())                    \
    }

// One part of a page's record bound to one widget. Show() fills the widget from the record and
// remembers what was loaded; Store() writes the record: the widget's value when the user changed it
// since, else what was loaded, unchanged. An inactive binder does neither.
class PageBinder
{
public:
    explicit PageBinder(const ShowingGuard &showing)
        : m_showing(showing)
    {
    }
    virtual ~PageBinder()
    {
        for (const QMetaObject::Connection &changed : m_changed)
            QObject::disconnect(changed);
    }
    PageBinder(const PageBinder &) = delete;
    PageBinder &operator=(const PageBinder &) = delete;

    // Call inside the page's showing scope.
    void Show()
    {
        if (!m_active)
            return;
        m_touched = false;
        Load();
    }
    void Store()
    {
        if (m_active)
            Save(m_touched);
    }

    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }
    bool IsTouched() const { return m_touched; }

protected:
    // Remember the record's value and fill the widget.
    virtual void Load() = 0;
    // Write the widget's value when touched, else the remembered one.
    virtual void Save(bool touched) = 0;
    // Keeps a widget's change signal connected to Changed() while the binder lives.
    void Watch(QMetaObject::Connection changed) { m_changed.push_back(changed); }
    // For the widget's change signal: a change outside the showing scope is the user's.
    void Changed()
    {
        if (!m_showing.active())
            m_touched = true;
    }

private:
    const ShowingGuard &m_showing;
    std::vector<QMetaObject::Connection> m_changed;
    bool m_touched = false;
    bool m_active = true;
};

// A binder of one unsigned field, read and written by value.
class FieldBinder : public PageBinder
{
public:
    FieldBinder(const ShowingGuard &showing, FieldAccess field)
        : PageBinder(showing)
        , m_field(std::move(field))
    {
    }

    quint32 Loaded() const { return m_loaded; }

protected:
    virtual void Fill(quint32 loaded) = 0;
    // The widget's value, asked for only after the user changed it.
    virtual quint32 Value() const = 0;
    const FieldAccess &Field() const { return m_field; }

private:
    void Load() final
    {
        m_loaded = m_field.get();
        Fill(m_loaded);
    }
    void Save(bool touched) final { m_field.set(touched ? Value() : m_loaded); }

    FieldAccess m_field;
    quint32 m_loaded = 0;
};
