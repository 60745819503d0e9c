// The general hash bucket list. Its iteration order is observable (callers break ties by
// it), so growth and re-bucketing keep a precise, documented order.
#include "plugin/model/RT_HashTable.h"

#include <string>

#include "plugin/frame/base/Assertion.h"
#include "plugin/model/Optimizer_Data.h"

namespace tessaro {

namespace {

// The bounds of BucketCountFor. MaxBuckets also stops Grow, so at 4096 buckets the buckets simply
// get longer.
constexpr int MinBuckets = 8;
constexpr int MaxBuckets = 4096;
// Above this many items per bucket the list re-buckets itself.
constexpr double MaxLoad = 230.4;

// Reports a failed condition under a line tag; callers such as Add still guard the same condition
// themselves afterwards.
void Check(bool condition, int line, const char* message) {
    if (!condition) AssertionFailed("RT_HashTable", line, message);
}

}  // namespace

// A negative hint counts as 0, which gives MinBuckets: c = 1 is clamped to 8, and 8 is a power of
// two.
TCustomPointerBucketList::TCustomPointerBucketList(int capacityHint) {
    buckets_.resize(static_cast<std::size_t>(BucketCountFor(std::max(capacityHint, 0))));
}

TCustomPointerBucketList::~TCustomPointerBucketList() = default;

// Returns a power of two, as BucketIndexOf's mask needs. Takes the largest power not above c, and
// doubles it if that falls below 0.7 of c. Example: 1300 items give c = 11 and stay at 8 (8/11 ≈
// 0.73); 1500 items give c = 12, and 8/12 ≈ 0.67 becomes 16.
int TCustomPointerBucketList::BucketCountFor(int size) {
    int c = size / 128 + 1;
    c = std::clamp(c, MinBuckets, MaxBuckets);
    int p = 1;
    while (p * 2 <= c) p *= 2;
    if (static_cast<double>(p) / c < 0.7) p *= 2;
    return std::min(p, MaxBuckets);
}

int TCustomPointerBucketList::BucketIndexOf(const TBucketKey& key) const {
    const std::uint32_t v = key.Hash();
    // The high 16 bits are folded into the low ones first, so with at most 4096 buckets the upper
    // hash bits still choose the bucket. For example, a hash of 0x10000 becomes 0x10001, which
    // lands in bucket 1 of 8.
    const int index =
        static_cast<int>((v ^ (v >> 16)) & static_cast<std::uint32_t>(BucketCount() - 1));
    Check(index >= 0, 382, "bucket index below 0");
    Check(index < BucketCount(), 383, "bucket index beyond the buckets");
    return index;
}

// Every changing method except ClearUnchecked calls this, so no change can reach the buckets while
// a ForEach is active.
void TCustomPointerBucketList::CheckUnlocked() const {
    if (lockCount_ != 0) throw EListError("List is locked during an active ForEach");
}

// items has spare slots beyond count. It grows by 4 while shorter than 9, by 16 up to 64, then by
// a quarter. From empty: 4, 8, 12, 28, 44, 60, 76, 95.
void TCustomPointerBucketList::AppendToBucket(Bucket& bucket, const Item& item) {
    const std::size_t length = bucket.items.size();
    if (static_cast<std::size_t>(bucket.count) == length) {
        std::size_t delta;
        if (length < 9)
            delta = 4;
        else if (length <= 64)
            delta = 16;
        else
            delta = length / 4;
        bucket.items.resize(length + delta);
    }
    bucket.items[static_cast<std::size_t>(bucket.count)] = item;
    ++bucket.count;
}

// Returns false, storing nothing, for a null key or one Equals to a stored key. A new item goes to
// the end of its bucket, so iteration within a bucket follows insertion order.
bool TCustomPointerBucketList::Add(TBucketKey* key, Value value) {
    CheckUnlocked();
    Check(key != nullptr, 992, "key is not a TBucketKey");
    if (key == nullptr) return false;
    Bucket& bucket = buckets_[static_cast<std::size_t>(BucketIndexOf(*key))];
    for (int i = 0; i < bucket.count; ++i)
        if (key->Equals(*bucket.items[static_cast<std::size_t>(i)].key)) return false;
    AppendToBucket(bucket, Item{key, value});
    ++itemCount_;
    Grow();
    return true;
}

void TCustomPointerBucketList::Clear() {
    CheckUnlocked();
    ClearUnchecked();
}

// Needs no lock check, so the destructor can use it. The slot is emptied and the counts lowered
// before ReleaseKey, so the list no longer holds the key when it is released. clearing_ is true
// throughout the releases. Clearing items also drops the spare slots.
void TCustomPointerBucketList::ClearUnchecked() noexcept {
    clearing_ = true;
    for (Bucket& bucket : buckets_) {
        // From the last item to the first, so each release sees the list as it was built.
        while (bucket.count > 0) {
            --bucket.count;
            --itemCount_;
            TBucketKey* key = bucket.items[static_cast<std::size_t>(bucket.count)].key;
            bucket.items[static_cast<std::size_t>(bucket.count)] = Item{};
            ReleaseKey(key);
        }
        bucket.items.clear();
    }
    clearing_ = false;
}

// value may be null when only presence matters.
bool TCustomPointerBucketList::Find(const TBucketKey& key, Value* value) const {
    const Bucket& bucket = buckets_[static_cast<std::size_t>(BucketIndexOf(key))];
    for (int i = 0; i < bucket.count; ++i) {
        const Item& item = bucket.items[static_cast<std::size_t>(i)];
        if (key.Equals(*item.key)) {
            if (value) *value = item.value;
            return true;
        }
    }
    return false;
}

// A missing key throws unless defaultOnMissing_ is set; then it gives 0, the same as a stored 0.
TCustomPointerBucketList::Value TCustomPointerBucketList::GetValue(const TBucketKey& key) const {
    Value value = 0;
    if (Find(key, &value)) return value;
    if (!defaultOnMissing_) throw EListError("GetValue for missing Key");
    return 0;
}

bool TCustomPointerBucketList::Remove(const TBucketKey& key) {
    CheckUnlocked();
    Bucket& bucket = buckets_[static_cast<std::size_t>(BucketIndexOf(key))];
    for (int i = 0; i < bucket.count; ++i) {
        if (!key.Equals(*bucket.items[static_cast<std::size_t>(i)].key)) continue;
        TBucketKey* stored = bucket.items[static_cast<std::size_t>(i)].key;
        // The following items move down by one; the array keeps its length.
        for (int j = i + 1; j < bucket.count; ++j)
            bucket.items[static_cast<std::size_t>(j - 1)] =
                bucket.items[static_cast<std::size_t>(j)];
        --bucket.count;
        bucket.items[static_cast<std::size_t>(bucket.count)] = Item{};
        --itemCount_;
        // Releases the stored key, not the argument, which may be a different but equal object.
        ReleaseKey(stored);
        Grow();
        return true;
    }
    return false;
}

void TCustomPointerBucketList::SetValue(TBucketKey* key, Value value) {
    CheckUnlocked();
    Check(key != nullptr, 1010, "key is not a TBucketKey");
    if (key == nullptr) return;
    Bucket& bucket = buckets_[static_cast<std::size_t>(BucketIndexOf(*key))];
    for (int i = 0; i < bucket.count; ++i) {
        Item& item = bucket.items[static_cast<std::size_t>(i)];
        if (!key->Equals(*item.key)) continue;
        item.value = value;
        // The list keeps the key it already holds; a second, equal key object handed over
        // here would otherwise be lost to its owner.
        if (item.key != key) ReleaseKey(key);
        return;
    }
    // No equal key is held, so Add stores this key with its value.
    Add(key, value);
}

void TCustomPointerBucketList::Grow() {
    // Re-buckets once the average passes 230.4. Example: with 8 buckets, item 1844 gives 230.5,
    // and Rebucket(1844) computes c = 15, so 8/15 < 0.7 becomes 16 buckets.
    if (BucketCount() < MaxBuckets && static_cast<double>(itemCount_) / BucketCount() > MaxLoad)
        Rebucket(itemCount_);
}

void TCustomPointerBucketList::Rebucket(int size) {
    const int newCount = BucketCountFor(size);
    // Re-bucketing only ever adds buckets.
    if (newCount <= BucketCount()) return;
    // Old items in old iteration order: old bucket order, then item order.
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(itemCount_));
    for (const Bucket& bucket : buckets_)
        for (int i = 0; i < bucket.count; ++i)
            items.push_back(bucket.items[static_cast<std::size_t>(i)]);
    buckets_.assign(static_cast<std::size_t>(newCount), Bucket{});
    // Items are appended in old iteration order, so items that share a new bucket keep their
    // earlier relative order.
    for (const Item& item : items)
        AppendToBucket(buckets_[static_cast<std::size_t>(BucketIndexOf(*item.key))], item);
    int count = 0;
    for (const Bucket& bucket : buckets_) count += bucket.count;
    Check(count == itemCount_, 371, "item count changed while re-bucketing");
}

TGenericBucketList::~TGenericBucketList() {
    // A subclass that does not own its keys has already emptied the list in its own
    // destructor, so only keys this class owns are freed here.
    ClearUnchecked();
}

// This list owns its keys and deletes each one it lets go.
void TGenericBucketList::ReleaseKey(TBucketKey* key) {
    delete key;
}

// Holds a reference to the list, which must outlive the iterator.
TBucketListIterator::TBucketListIterator(TCustomPointerBucketList& list) : list_(list) {}

// The next call to Next starts again from the first item.
void TBucketListIterator::Reset() {
    started_ = false;
    current_ = false;
    bucket_ = 0;
    item_ = -1;
}

// item_ starts at -1, so the first step reaches item 0; empty buckets are passed over. Example:
// with counts [0, 2], the calls give (1,0), then (1,1), then false. Once past the end, every
// further call returns false.
bool TBucketListIterator::Next() {
    if (!started_) {
        started_ = true;
        bucket_ = 0;
        item_ = -1;
    }
    const auto& buckets = list_.Buckets();
    const int bucketCount = static_cast<int>(buckets.size());
    if (bucket_ >= bucketCount) {
        current_ = false;
        return false;
    }
    ++item_;
    while (bucket_ < bucketCount && item_ >= buckets[static_cast<std::size_t>(bucket_)].count) {
        ++bucket_;
        item_ = 0;
    }
    current_ = bucket_ < bucketCount;
    return current_;
}

// Throws without a current item, where CurrentKey returns null instead.
TCustomPointerBucketList::Value TBucketListIterator::CurrentValue() const {
    if (!current_) throw EEOFException("No current item");
    return list_.Buckets()[static_cast<std::size_t>(bucket_)]
        .items[static_cast<std::size_t>(item_)]
        .value;
}

// Only the value changes and the item stays where it is, so iteration can go on afterwards.
void TBucketListIterator::SetCurrentValue(TCustomPointerBucketList::Value value) {
    if (!current_) throw EEOFException("No current item");
    list_.buckets_[static_cast<std::size_t>(bucket_)].items[static_cast<std::size_t>(item_)].value =
        value;
}

TBucketKey* TBucketListIterator::CurrentKey() const {
    if (!current_) return nullptr;
    return list_.Buckets()[static_cast<std::size_t>(bucket_)]
        .items[static_cast<std::size_t>(item_)]
        .key;
}

// Gives the keys as hot spots, in the same bucket-then-item order that the iterator follows.
std::vector<THotSpot*> THotSpotList::InOrder() const {
    std::vector<THotSpot*> result;
    result.reserve(static_cast<std::size_t>(Count()));
    for (const Bucket& bucket : Buckets())
        for (int i = 0; i < bucket.count; ++i)
            result.push_back(static_cast<THotSpot*>(bucket.items[static_cast<std::size_t>(i)].key));
    return result;
}

}  // namespace tessaro
