#pragma once
// A list with queue operations on top: every std::vector operation, indexing
// included, stays available, and the front of the queue is index 0. It adds no state and no
// virtual functions to std::vector, so it may be used wherever a vector is (never delete one
// through a pointer to std::vector, which has no virtual destructor).

#include <stdexcept>
#include <utility>
#include <vector>

namespace Ostrel::Utils {

template <typename T>
class IndexableQueue : public std::vector<T> {
public:
    using std::vector<T>::vector;

    // Appends at the end.
    void Enqueue(T item) { this->push_back(std::move(item)); }

    // Removes and returns element 0; std::out_of_range for an empty queue.
    T Dequeue()
    {
        if (this->empty())
            throw std::out_of_range("IndexableQueue::Dequeue: the queue is empty");
        T item = std::move(this->front());
        this->erase(this->begin());
        return item;
    }

    // Element 0, left in place; std::out_of_range for an empty queue.
    const T& Peek() const
    {
        if (this->empty())
            throw std::out_of_range("IndexableQueue::Peek: the queue is empty");
        return this->front();
    }
};

}  // namespace Ostrel::Utils
