#pragma once
// A message the client sends on one of the two channels, declared once where its folder keeps its messages: the
// channel, the "evt", the fields in wire order with their types, and (for the table channel) the table states in
// which it may be sent. A site calls the declaration with the values of its fields, in order:
//
//   inline constexpr OutgoingMessage discard{TABLE, "dc", TableStates::ANY & ~TableStates::VIEWING, Field<int>{"C"}};
//   connection->send(discard, 17);   // {"evt":"dc", "C":17}, unless the user only watches the table
//
// A field's type says how its value goes out: a whole number bare (one past 32 bits quoted, as the channel text
// writes every number; amounts and ids are Gold::Amount and Gold::Id); a std::string by the number rule of the channel
// text (a name or id that reads as a number travels bare, as the server reads it); a QuotedText always as a string
// (what a person typed); a JSONNode (an array, a list built by the caller) as it stands. A Fixed field holds the
// same whole number in every message, and a Blank field the empty string; neither takes a value at the site.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "json/JSONNode.h"

enum class Channel : std::uint8_t { Table, Service };
inline constexpr Channel TABLE = Channel::Table;
inline constexpr Channel SERVICE = Channel::Service;

// The table states a table message may be sent in: one bit per value of the table model's state (WAITING 0,
// PLAYING 1, VIEWING 2 the user watches, MUABANCUA 3 the Xoc Dia banker sale).
using SendStates = std::uint32_t;
namespace TableStates {
inline constexpr SendStates WAITING = 1u << 0;
inline constexpr SendStates PLAYING = 1u << 1;
inline constexpr SendStates VIEWING = 1u << 2;
inline constexpr SendStates MUABANCUA = 1u << 3;
inline constexpr SendStates ANY = ~0u;
// The bit of a state's value; none for a value outside the four.
constexpr SendStates of(int state) {
    return state >= 0 && state < 4 ? SendStates{1} << state : 0;
}
}  // namespace TableStates

// A text that goes out as a string whatever it holds.
struct QuotedText {};

template <class T>
struct Field {
    const char* key;
};

template <long long Value>
struct Fixed {
    const char* key;
};

// A text field that always goes out as the empty string.
struct Blank {
    const char* key;
};

namespace outgoing_detail {

template <class F>
inline constexpr bool isField = false;
template <class T>
inline constexpr bool isField<Field<T>> = true;
template <long long Value>
inline constexpr bool isField<Fixed<Value>> = true;
template <>
inline constexpr bool isField<Blank> = true;

template <class F>
struct FieldKind;
template <class T>
struct FieldKind<Field<T>> {
    static constexpr bool fixed = false;
    using Arg = T;
    static JSONNode value(const T& v) { return JSONNode(v); }
};
template <>
struct FieldKind<Field<QuotedText>> {
    static constexpr bool fixed = false;
    using Arg = std::string;
    static JSONNode value(const std::string& v) { return JSONNode::quoted(v); }
};
template <long long Value>
struct FieldKind<Fixed<Value>> {
    static constexpr bool fixed = true;
    static JSONNode value() { return JSONNode(Value); }
};
template <>
struct FieldKind<Blank> {
    static constexpr bool fixed = true;
    static JSONNode value() { return JSONNode::quoted(""); }
};

// For each field, the position of its value among the site's values (-1: a fixed or blank field).
template <class... F>
constexpr std::array<int, sizeof...(F)> valuePositions() {
    std::array<int, sizeof...(F)> positions{};
    int next = 0;
    std::size_t i = 0;
    ((positions[i++] = FieldKind<F>::fixed ? -1 : next++), ...);
    return positions;
}

}  // namespace outgoing_detail

template <class F>
concept OutgoingField = outgoing_detail::isField<F>;

template <OutgoingField... F>
class OutgoingMessage {
  public:
    static constexpr std::size_t valueCount = (std::size_t{0} + ... + (outgoing_detail::FieldKind<F>::fixed ? 0 : 1));

    constexpr OutgoingMessage(Channel channel, const char* evt, SendStates states, F... fields)
        : channel_(channel), evt_(evt), states_(states), fields_(fields...) {}
    // A message that may be sent in every state (every service message).
    constexpr OutgoingMessage(Channel channel, const char* evt, F... fields)
        : OutgoingMessage(channel, evt, TableStates::ANY, fields...) {}

    Channel channel() const { return channel_; }
    const char* evt() const { return evt_; }
    SendStates states() const { return states_; }
    // Whether the message may be sent while the table is in the state of value `tableState` (-1: no table is
    // open, where every message may be sent).
    bool allowedIn(int tableState) const { return tableState < 0 || (states_ & TableStates::of(tableState)) != 0; }

    // The message with these values, "evt" first, then the fields in their declared order.
    template <class... V>
    requires(sizeof...(V) == valueCount) JSONNode operator()(V&&... values) const {
        JSONNode message = JSONNode::object().add("evt", evt_);
        const auto given = std::forward_as_tuple(std::forward<V>(values)...);
        addFields(message, given, std::index_sequence_for<F...>{});
        return message;
    }

  private:
    template <class Given, std::size_t... I>
    void addFields(JSONNode& message, const Given& given, std::index_sequence<I...>) const {
        (addField<I>(message, given), ...);
    }

    template <std::size_t I, class Given>
    void addField(JSONNode& message, const Given& given) const {
        using Kind = outgoing_detail::FieldKind<std::tuple_element_t<I, std::tuple<F...>>>;
        const char* key = std::get<I>(fields_).key;
        if constexpr (Kind::fixed) {
            message.add(key, Kind::value());
        } else {
            constexpr int position = outgoing_detail::valuePositions<F...>()[I];
            const typename Kind::Arg& value = std::get<position>(given);
            message.add(key, Kind::value(value));
        }
    }

    Channel channel_;
    const char* evt_;
    SendStates states_;
    std::tuple<F...> fields_;
};

template <OutgoingField... F>
OutgoingMessage(Channel, const char*, SendStates, F...) -> OutgoingMessage<F...>;
template <OutgoingField... F>
OutgoingMessage(Channel, const char*, F...) -> OutgoingMessage<F...>;
