/*
 * Forces chosen values into the save file on disk through RewriteSaveFile, bypassing the records a
 * SaveManager holds in memory, and logs the result's message as information when the status is
 * Rewritten and as a warning for the others.
 */
#include "core/save_data_rewriter.h"

#include "core/save_manager.h"
#include "core/save_rewrite.h"
#include "platform/core/log.h"
#include "platform/storage/data_folder.h"

namespace deckrunner {
namespace {

void Rewrite(const SaveRewrite& rewrite) {
  auto path = engine::DataFolder::Get() / (std::string(SaveManager::kSaveName) + ".save");
  RewriteResult result = RewriteSaveFile(path, rewrite);
  if (result.status == RewriteStatus::Rewritten)
    engine::Log::Info(result.message);
  else
    engine::Log::Warning(result.message);
}

}  // namespace

void RSaveDataRewriter::RewriteSave() {
  Rewrite({_neededLevel, _neededMoney, _neededKeys, _neededDiamonds});
}

void RSaveDataRewriter::RewriteMoney() {
  SaveRewrite rewrite;
  rewrite.currency = _neededMoney;
  Rewrite(rewrite);
}

}  // namespace deckrunner
