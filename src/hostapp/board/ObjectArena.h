// One block holding the objects of one kind side by side, in the order they are made. The
// plug-in keys some of the board's objects by their addresses, so their order is the order
// of the block, that is of the design file, whatever the heap held before: the same design
// gives the same run whatever the paths, the environment or earlier allocations.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>

namespace hostapp {

template <class T>
class ObjectArena {
  public:
    ObjectArena() = default;
    ObjectArena(const ObjectArena&) = delete;
    ObjectArena& operator=(const ObjectArena&) = delete;
    ~ObjectArena() {
        for (std::size_t i = size_; i-- > 0;) std::destroy_at(storage_ + i);
        if (storage_) std::allocator<T>().deallocate(storage_, capacity_);
    }

    // Makes the block, once: growing it would move the objects.
    void Reserve(std::size_t capacity) {
        if (storage_) throw std::logic_error("object arena is already reserved");
        storage_ = std::allocator<T>().allocate(capacity);
        capacity_ = capacity;
    }
    template <class... Args>
    T* Make(Args&&... args) {
        if (size_ == capacity_) throw std::logic_error("object arena is full");
        T* object = std::construct_at(storage_ + size_, std::forward<Args>(args)...);
        ++size_;
        return object;
    }
    std::size_t Size() const { return size_; }

  private:
    T* storage_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

}  // namespace hostapp
