/*
 * Turns each event of a run into one compact JSON line tagged by an "event" key: dialogs with
 * their answers, picks, host messages, status texts and form events. Transcript writes each line
 * with a newline and flushes the stream at once, so the transcript holds every event written so
 * far. With no stream, every line is dropped. Choice interactions write nothing.
 */
#include "cli/Transcript.h"

#include <nlohmann/json.hpp>

namespace cli {
namespace {

using Json = nlohmann::ordered_json;  // keys in the order the transcript format lists them

// An indent of -1 puts each record on one line, and ensure_ascii false keeps non-ASCII text as
// UTF-8 instead of escapes.
std::string Dump(const Json& json) {
    // Texts are shown as the plug-in wrote them; a byte that is not UTF-8 must not cost the
    // whole transcript, so it is replaced rather than raised.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Converts recursively, so nested arrays and objects keep their shape. A kind that matches no case
// becomes null.
Json ToJson(const platform::Value& value) {
    using Kind = platform::Value::Kind;
    switch (value.kind()) {
        case Kind::Null:
            return nullptr;
        case Kind::Bool:
            return value.AsBool();
        case Kind::Int:
            return value.AsInt();
        case Kind::Text:
            return value.AsText();
        case Kind::Array: {
            Json list = Json::array();
            for (const platform::Value& item : value.AsArray()) list.push_back(ToJson(item));
            return list;
        }
        case Kind::Object: {
            Json record = Json::object();
            // Keys are inserted in the order AsObject yields them, and ordered_json keeps that
            // order.
            for (const auto& [key, item] : value.AsObject()) record[key] = ToJson(item);
            return record;
        }
    }
    return nullptr;
}

}  // namespace

std::string FormEventLine(const FormEvent& event) {
    Json line;
    switch (event.kind) {
        case FormEvent::Kind::Shown:
        case FormEvent::Kind::Closed: {
            const bool closed = event.kind == FormEvent::Kind::Closed;
            line["event"] = "form";
            line["form"] = event.form->formClass;
            line["caption"] = event.form->caption;
            line["phase"] = closed ? "closed" : "shown";
            // Only a closed form has a result; a "shown" line has no "result" key.
            if (closed) line["result"] = event.result;
            // A form without controls still has a record of them, as every snapshot does.
            line["controls"] =
                event.form->controls.IsNull() ? Json::object() : ToJson(event.form->controls);
            break;
        }
        case FormEvent::Kind::Action:
            line["event"] = "action";
            line["action"] = event.action;
            line["form"] = event.form->formClass;
            // The "refused" key appears only for a refused action.
            if (!event.refusal.empty()) line["refused"] = event.refusal;
            break;
        case FormEvent::Kind::Menu:
            line["event"] = "menu";
            line["control"] = event.control;
            // Missing items and null items both become an empty array.
            line["items"] =
                event.items && !event.items->IsNull() ? ToJson(*event.items) : Json::array();
            break;
    }
    return Dump(line);
}
std::string DialogLine(const platform::Dialog& dialog, std::optional<platform::Button> answer) {
    Json buttons = Json::array();
    for (platform::Button b : dialog.buttons) buttons.push_back(platform::ButtonName(b));
    Json line;
    line["event"] = "dialog";
    line["kind"] = platform::DialogKindName(dialog.kind);
    line["caption"] = dialog.caption;
    line["text"] = dialog.text;
    line["buttons"] = buttons;
    // An unanswered dialog records null as its answer.
    line["answer"] = answer ? Json(platform::ButtonName(*answer)) : Json(nullptr);
    return Dump(line);
}

std::string PickLine(const std::string& prompt, const std::optional<std::string>& answer) {
    Json line;
    line["event"] = "pick";
    line["prompt"] = prompt;
    line["answer"] = answer ? Json(*answer) : Json(nullptr);
    return Dump(line);
}

std::string MessageLine(const hostapp::MessageEntry& entry) {
    Json line;
    line["event"] = "message";
    line["class"] = entry.messageClass;
    line["text"] = entry.text;
    line["source"] = entry.source;
    line["document"] = entry.document;
    line["process"] = entry.process;
    line["parameters"] = entry.parameters;
    line["image"] = entry.image;
    return Dump(line);
}

std::string StatusLine(int pane, const std::string& text) {
    Json line;
    line["event"] = "status";
    line["pane"] = pane;
    line["text"] = text;
    return Dump(line);
}

// A Choice interaction leaves no line.
void Transcript::Add(const platform::Interaction& interaction) {
    switch (interaction.kind) {
        case platform::Interaction::Kind::Dialog:
            Write(DialogLine(interaction.dialog, interaction.answered
                                                     ? std::optional(interaction.answer)
                                                     : std::nullopt));
            break;
        case platform::Interaction::Kind::Pick:
            Write(PickLine(interaction.prompt, interaction.answered
                                                   ? std::optional(interaction.pickAnswer)
                                                   : std::nullopt));
            break;
        case platform::Interaction::Kind::Choice:
            break;
    }
}

void Transcript::AddMessage(const hostapp::MessageEntry& entry) {
    Write(MessageLine(entry));
}

void Transcript::AddStatus(int code, const std::string& text) {
    // Only panes 1 to 3 are recorded; other status codes still reach the live display in
    // RunCommand but not the transcript.
    if (code >= 1 && code <= 3) Write(StatusLine(code, text));
}

void Transcript::AddFormEvent(const FormEvent& event) {
    Write(FormEventLine(event));
}

void Transcript::Flush() {
    if (out_) out_->flush();
}

void Transcript::Write(const std::string& line) {
    if (!out_) return;
    *out_ << line << '\n';
    // Each line is flushed as written, so a process that ends through std::_Exit still leaves
    // every line so far in the stream.
    out_->flush();
}

}  // namespace cli
