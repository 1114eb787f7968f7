// Chooses the reader through which the game's files are found.
#include "archive/dwe_reader.h"
#include "archive/kva_reader.h"
#include "base/console.h"
#include "base/sjis.h"
#include "script/script_parser.h"

namespace tarvelline {

// kvadir folder
Result ScriptParser::kvadirCommand() {
  settings.archiveDir = scriptHandler.readStr() + '/';
  return kGoOn;
}

// A reader whose archives do not open still finds the loose files.
Result ScriptParser::openCompressedArchives(ArchiveType type) {
  scriptHandler.reader = std::make_unique<KvaReader>(folder, keyTable);
  if (!scriptHandler.reader->openArchive(settings.archiveDir, type)) {
    printError(" *** failed to open Kva archive, ignored.  ***\n");
  }
  return kGoOn;
}

// arc "archive|plug-in": adds a plain archive, unless the compressed ones are in use.
Result ScriptParser::arcCommand() {
  const std::string& argument = scriptHandler.readStr();
  const std::string name = argument.substr(0, findChar(argument, '|'));
  CurrentReader& reader = scriptHandler.reader;
  if (reader->kindName() == "direct") reader = std::make_unique<DweReader>(folder, keyTable);
  if (reader->kindName() == "dwe" && !reader->openArchive(name, ArchiveType::kDwe)) {
    printError(" *** failed to open archive %s, ignored.  ***\n", name.c_str());
  }
  return kGoOn;
}

// spi "plug-in|extension": the one known plug-in is built in. The extension is lost with the current reader.
Result ScriptParser::spiCommand() {
  const std::string& argument = scriptHandler.readStr();
  const size_t bar = findChar(argument, '|');
  if (!lowerCased(argument).starts_with("zpkplgin.dll")) {
    printError(" *** plugin %s is not available, ignored. ***\n", argument.c_str());
  } else if (bar != std::string::npos) {
    scriptHandler.reader->registerExtension(argument.substr(bar + 1), CompressionType::kZpk);
  }
  return kGoOn;
}

}  // namespace tarvelline
