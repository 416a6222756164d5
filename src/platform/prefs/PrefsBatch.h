#pragma once
// Groups a bulk change to the preference store (DeleteAll, migrations) into one transaction,
// committed when the outermost batch ends. Reads inside the batch already see every change.
namespace plat {

class PrefsBatch {
 public:
  PrefsBatch();
  ~PrefsBatch();
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;
};

}  // namespace plat
