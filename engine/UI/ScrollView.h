#pragma once
// A strip of cells over a list of items, with recycled cells: only the cells near the visible area
// exist, and a cell that scrolls away is reused for the item that scrolls in. Each cell receives its
// item when it is bound to it (UpdateContent) and, as the strip moves, its position: a number that
// is 0 at the left edge of the visible area, 1 at the right edge and `scrollOffset` for the cell
// the strip is settled on. Cells are placed by that number as a horizontal anchor of the strip's
// content, so placement needs no laid-out size.
//
// Contents:
//   ScrollCellBase, ScrollViewBase     the untyped part, in ScrollView.cpp
//   ScrollCell<TItem, TContext>        a cell: its index, the shared context, UpdateContent
//   ScrollView<TItem, TContext>        the view: items, context, the cell template
//
// The cell template is a function that builds one cell object under a parent and returns its cell
// component; the view calls it when it needs one more cell than it has. Initialize runs once per
// view and once per cell, before either is first used.

#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

class ScrollViewBase;

class ScrollCellBase : public Component {
public:
    // The item index this cell shows; -1 while it is unused.
    int Index() const { return _index; }

    // Position in the visible area (see the top of this file).
    virtual void UpdatePosition(float position) = 0;

protected:
    virtual void Initialize() {}

private:
    friend class ScrollViewBase;
    int _index = -1;
    bool _initialized = false;
};

class ScrollViewBase : public Component {
public:
    // Scene settings.
    float cellInterval = 0.7f;  // distance between neighbouring cells, in widths of the visible area
    float scrollOffset = 0.5f;  // where the settled cell sits
    Handle<SceneObject> content;  // parent of the cells; the view's own object when unset

    float CurrentPosition() const { return _position; }
    // Places the cells for a scroll position in items (0 = the first item settled).
    void UpdatePosition(float position);
    // Binds every visible cell to its item again, so each shows fresh content.
    void Refresh();
    int ItemCount() const { return Count(); }
    // The live cells, used or not, in creation order.
    std::vector<ScrollCellBase*> Cells() const;

protected:
    void OnCreated() override { EnsureInitialized(); }
    void EnsureInitialized();
    virtual void Initialize() {}

    virtual int Count() const = 0;
    virtual ScrollCellBase& CreateCell(SceneObject& parent) = 0;
    virtual void BindCell(ScrollCellBase& cell, int index) = 0;

private:
    void Place(bool rebindAll);

    std::vector<Handle<ScrollCellBase>> _cells;
    float _position = 0;
    bool _initialized = false;
};

template <typename TItem, typename TContext>
class ScrollCell : public ScrollCellBase {
public:
    virtual void UpdateContent(const TItem& item) = 0;

    TContext& Context() const { return *_context; }
    bool HasContext() const { return _context != nullptr; }
    void SetContext(TContext* context) { _context = context; }

private:
    TContext* _context = nullptr;
};

template <typename TItem, typename TContext>
class ScrollView : public ScrollViewBase {
public:
    using Cell = ScrollCell<TItem, TContext>;
    using CellTemplate = std::function<Cell&(SceneObject& parent)>;

    // Scene setting.
    CellTemplate cellTemplate;

    TContext& Context() { return _context; }
    const TContext& Context() const { return _context; }
    const std::vector<TItem>& Items() const { return _items; }

protected:
    // Takes the items, rebinds the cells and places them at the current position.
    void UpdateContents(std::vector<TItem> items)
    {
        EnsureInitialized();
        _items = std::move(items);
        Refresh();
    }

    int Count() const override { return static_cast<int>(_items.size()); }
    ScrollCellBase& CreateCell(SceneObject& parent) override
    {
        Cell& cell = cellTemplate(parent);
        cell.SetContext(&_context);
        return cell;
    }
    void BindCell(ScrollCellBase& cell, int index) override
    {
        static_cast<Cell&>(cell).UpdateContent(_items.at(static_cast<std::size_t>(index)));
    }

private:
    std::vector<TItem> _items;
    TContext _context;
};

}  // namespace Engine
