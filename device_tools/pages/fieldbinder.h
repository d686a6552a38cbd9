#pragma once

#include "device_tools/pages/showingguard.h"

#include <QMetaObject>
#include <QObject>
#include <QtGlobal>

#include <functional>
#include <limits>
#include <type_traits>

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

// Moves one record field to one widget and back. Show() fills the widget from the field and
// remembers the value as loaded; Store() writes the field: the widget's value when the user
// changed it since, else the loaded value unchanged. An inactive binder does neither.
class FieldBinder
{
public:
    FieldBinder(const ShowingGuard &showing, FieldAccess field)
        : m_showing(showing)
        , m_field(std::move(field))
    {
    }
    virtual ~FieldBinder() { QObject::disconnect(m_changed); }
    FieldBinder(const FieldBinder &) = delete;
    FieldBinder &operator=(const FieldBinder &) = delete;

    // Call inside the page's showing scope.
    void Show()
    {
        if (!m_active)
            return;
        m_loaded = m_field.get();
        m_touched = false;
        Fill(m_loaded);
    }
    void Store()
    {
        if (m_active)
            m_field.set(m_touched ? Value() : m_loaded);
    }

    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }
    bool IsTouched() const { return m_touched; }
    quint32 Loaded() const { return m_loaded; }

protected:
    virtual void Fill(quint32 loaded) = 0;
    // The widget's value, asked for only after the user changed it.
    virtual quint32 Value() const = 0;
    // Keeps the widget's change signal connected to Changed() while the binder lives.
    void Watch(QMetaObject::Connection changed) { m_changed = changed; }
    // For the widget's change signal: a change outside the showing scope is the user's.
    void Changed()
    {
        if (!m_showing.active())
            m_touched = true;
    }
    const FieldAccess &Field() const { return m_field; }

private:
    const ShowingGuard &m_showing;
    FieldAccess m_field;
    QMetaObject::Connection m_changed;
    quint32 m_loaded = 0;
    bool m_touched = false;
    bool m_active = true;
};
