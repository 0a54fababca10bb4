// The canonical dump of a save graph, one field per line. Records and texts are numbered in the
// order they are first met (depth first, members in declaration order); a second meeting prints
// "again", so equal dumps mean equal values and equal sharing. GraphDump.cpp prints the same form.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Runtime.Serialization;
using System.Text;

namespace Tarnbolt {

public class Dump {
    readonly StringBuilder text = new StringBuilder();
    readonly ObjectIDGenerator records = new ObjectIDGenerator();
    readonly ObjectIDGenerator strings = new ObjectIDGenerator();

    public static string Of(object[] root) {
        var dump = new Dump();
        dump.Line(0, "root entries " + root.Length);
        for (int i = 0; i < root.Length; i++) dump.Value(0, "entry " + i, root[i]);
        return dump.text.ToString();
    }

    void Line(int depth, string s) { text.Append(' ', 2 * depth).Append(s).Append('\n'); }

    void Value(int depth, string label, object value) {
        if (value == null) { Line(depth, label + ": null"); return; }
        if (value is bool) { Line(depth, label + ": " + ((bool)value ? "true" : "false")); return; }
        if (value is int) { Line(depth, label + ": " + ((int)value).ToString(CultureInfo.InvariantCulture)); return; }
        if (value is float) {
            int bits = BitConverter.ToInt32(BitConverter.GetBytes((float)value), 0);
            Line(depth, label + ": single 0x" + bits.ToString("x8", CultureInfo.InvariantCulture));
            return;
        }
        if (value is string) {
            bool first;
            long id = strings.GetId(value, out first);
            Line(depth, label + ": string #" + id + (first ? " " + Quote((string)value) : " again"));
            return;
        }
        var type = value.GetType();
        if (type.IsGenericType && type.GetGenericTypeDefinition() == typeof(List<>)) {
            var list = (System.Collections.IList)value;
            int capacity = (int)type.GetProperty("Capacity").GetValue(value, null);
            Line(depth, label + ": List<" + type.GetGenericArguments()[0].Name + "> size " + list.Count +
                        " capacity " + capacity);
            for (int i = 0; i < list.Count; i++) Value(depth + 1, "[" + i + "]", list[i]);
            return;
        }
        bool firstRecord;
        long recordId = records.GetId(value, out firstRecord);
        if (!firstRecord) { Line(depth, label + ": " + type.Name + " #" + recordId + " again"); return; }
        Line(depth, label + ": " + type.Name + " #" + recordId);
        foreach (var field in type.GetFields()) Value(depth + 1, field.Name, field.GetValue(value));
    }

    // Printable ASCII stays; every other UTF-8 byte is written as \xHH.
    static string Quote(string s) {
        var quoted = new StringBuilder("\"");
        foreach (byte b in Encoding.UTF8.GetBytes(s)) {
            if (b >= 0x20 && b < 0x7f && b != (byte)'"' && b != (byte)'\\') quoted.Append((char)b);
            else quoted.Append("\\x").Append(b.ToString("x2", CultureInfo.InvariantCulture));
        }
        return quoted.Append('"').ToString();
    }
}

}  // namespace Tarnbolt
