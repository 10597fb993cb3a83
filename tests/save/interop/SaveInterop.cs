// The other side of the save-file interop test: the platform's own binary object
// serializer reading the files the game writes, and writing files for the game to read.
// Built by the test as Assembly-CSharp.exe, the library name the save record carries.
//   dump IN TXT           read IN, write its data to TXT as text
//   write OUT TXT         write a sample record to OUT and its data to TXT
//   reserialize IN OUT    read IN and write it again to OUT
//   write-full OUT TXT    write a full progress record (about 50 KB) to OUT, its data to TXT
//   time IN SECONDS       read IN and write it again in memory, over and over for about
//                         SECONDS; print the microseconds per read and per write
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class SaveData {
    public long firstDayTime;
    public int stars;
    public Dictionary<string, Dictionary<int, int>> highestDifficultyCompletedPerMission;
    public Dictionary<string, Dictionary<int, long>> bestTimePerMission;
    public List<Dictionary<string, string>> savedLevelsData;
    public string gameReviewStatus;
    public bool soundEnabled;
}

public static class SaveInterop {
    static readonly string[] Worlds = {"campaignRegular", "campaignOneTouch", "campaignReverse", "campaignRunway", "campaignMixed"};

    static SaveData Read(string path) {
        using (var f = File.OpenRead(path)) return (SaveData)new BinaryFormatter().Deserialize(f);
    }

    static void Write(string path, SaveData data) {
        using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, data);
    }

    // One line per fact, in the collections' own order.
    static string Text(SaveData d) {
        var s = new StringBuilder();
        s.Append("firstDayTime=").Append(d.firstDayTime).Append('\n');
        s.Append("stars=").Append(d.stars).Append('\n');
        foreach (var w in d.highestDifficultyCompletedPerMission) {
            s.Append("hd ").Append(w.Key).Append('\n');
            foreach (var m in w.Value) s.Append("hd ").Append(w.Key).Append(' ').Append(m.Key).Append(' ').Append(m.Value).Append('\n');
        }
        foreach (var w in d.bestTimePerMission) {
            s.Append("best ").Append(w.Key).Append('\n');
            foreach (var m in w.Value) s.Append("best ").Append(w.Key).Append(' ').Append(m.Key).Append(' ').Append(m.Value).Append('\n');
        }
        for (int i = 0; i < d.savedLevelsData.Count; i++) {
            s.Append("level ").Append(i).Append('\n');
            foreach (var kv in d.savedLevelsData[i]) s.Append("level ").Append(i).Append(' ').Append(kv.Key).Append('=').Append(kv.Value).Append('\n');
        }
        s.Append("gameReviewStatus=").Append(d.gameReviewStatus).Append('\n');
        s.Append("soundEnabled=").Append(d.soundEnabled ? "true" : "false").Append('\n');
        return s.ToString();
    }

    static void WriteText(string path, string text) { File.WriteAllText(path, text, new UTF8Encoding(false)); }

    // Bigger than the fixtures: tables that grow past their first sizes, a list with
    // spare room, text outside ASCII, an old-style level and values built at run time.
    static SaveData Sample() {
        var d = new SaveData();
        d.firstDayTime = 1767225600;
        d.stars = 123;
        d.highestDifficultyCompletedPerMission = new Dictionary<string, Dictionary<int, int>>();
        d.bestTimePerMission = new Dictionary<string, Dictionary<int, long>>();
        int[] counts = {40, 3, 0, 18, 1};
        for (int w = 0; w < Worlds.Length; w++) {
            var hd = new Dictionary<int, int>();
            var best = new Dictionary<int, long>();
            for (int i = 0; i < counts[w]; i++) {
                hd[i] = (i * 7 + w) % 4;
                best[i] = Worlds[w] == "campaignRunway" ? i * 3 : 20000L + i * 1234L + w;
            }
            d.highestDifficultyCompletedPerMission[Worlds[w]] = hd;
            d.bestTimePerMission[Worlds[w]] = best;
        }
        d.savedLevelsData = new List<Dictionary<string, string>>();
        string[] names = {"Schloß ✓ קסם", "", "Twin", "Twin", "Old"};
        for (int i = 0; i < names.Length; i++) {
            var level = new Dictionary<string, string>();
            level["name"] = names[i];
            level["tileType"] = i % 2 == 0 ? "square" : "hexagon";
            level["mirrorType"] = "1vertical";
            level["rows"] = (4 + i).ToString();
            level["columns"] = (4 + i % 2).ToString();
            level["rawData"] = (4 + i).ToString() + "_" + (4 + i % 2).ToString() + "_b_w";
            level["highestDifficultyCompleted"] = (i % 4).ToString();
            level[i == 4 ? "bestTime" : "goalBestValue"] = (41000 + i).ToString();
            d.savedLevelsData.Add(level);
        }
        d.gameReviewStatus = "accepted";
        d.soundEnabled = false;
        return d;
    }

    // A player far into the game, as the game builds it: every value made at run time
    // (numbers spelt out, level strings put together), so the serializer writes each as
    // its own string record, while the keys are literals and shared.
    static SaveData Full() {
        var d = new SaveData();
        d.firstDayTime = 1767225600;
        d.stars = 1432;
        d.highestDifficultyCompletedPerMission = new Dictionary<string, Dictionary<int, int>>();
        d.bestTimePerMission = new Dictionary<string, Dictionary<int, long>>();
        int[] counts = {120, 60, 60, 40, 80};
        for (int w = 0; w < Worlds.Length; w++) {
            var hd = new Dictionary<int, int>();
            var best = new Dictionary<int, long>();
            for (int i = 0; i < counts[w]; i++) {
                hd[i] = (i * 7 + w) % 4;
                best[i] = Worlds[w] == "campaignRunway" ? i * 3 + 40 : 15000L + i * 977L + w * 31L;
            }
            d.highestDifficultyCompletedPerMission[Worlds[w]] = hd;
            d.bestTimePerMission[Worlds[w]] = best;
        }
        d.savedLevelsData = new List<Dictionary<string, string>>();
        string[] tiles = {"square", "triangle", "hexagon"};
        string[] mirrors = {"1horizontal", "1vertical", "2"};
        for (int i = 0; i < 44; i++) {
            int rows = 6 + i % 7, columns = 5 + i % 6;
            var raw = new StringBuilder();
            raw.Append(rows).Append('_').Append(columns);
            for (int c = 0; c < rows * columns; c++) raw.Append((c * 31 + i) % 5 == 0 ? "_b" : "_w");
            var level = new Dictionary<string, string>();
            level["name"] = "Level " + (i + 1);
            level["tileType"] = new StringBuilder(tiles[i % 3]).ToString();
            level["mirrorType"] = new StringBuilder(mirrors[i % 3]).ToString();
            level["rows"] = rows.ToString();
            level["columns"] = columns.ToString();
            level["rawData"] = raw.ToString();
            level["highestDifficultyCompleted"] = (i % 4).ToString();
            level["goalBestValue"] = (30000 + i * 411).ToString();
            d.savedLevelsData.Add(level);
        }
        d.gameReviewStatus = new StringBuilder("accepted").ToString();
        d.soundEnabled = true;
        return d;
    }

    // Reads and writes in memory until each has run for half the time, after a warm-up
    // of a quarter each; the figures are the means of the timed runs.
    static double[] Time(string path, double seconds) {
        byte[] bytes = File.ReadAllBytes(path);
        var formatter = new BinaryFormatter();
        SaveData d = null;
        var output = new MemoryStream(bytes.Length * 2);
        var clock = new System.Diagnostics.Stopwatch();
        double[] perCall = new double[2];
        for (int what = 0; what < 2; what++) {
            for (int pass = 0; pass < 2; pass++) {
                double budget = seconds * (pass == 0 ? 0.125 : 0.375);
                int n = 0;
                clock.Restart();
                do {
                    if (what == 0) d = (SaveData)formatter.Deserialize(new MemoryStream(bytes, false));
                    else { output.SetLength(0); formatter.Serialize(output, d); }
                    n++;
                } while (clock.Elapsed.TotalSeconds < budget || n < 5);
                perCall[what] = clock.Elapsed.TotalSeconds / n;
            }
        }
        return perCall;
    }

    public static int Main(string[] args) {
        try {
            if (args.Length == 3 && args[0] == "dump") { WriteText(args[2], Text(Read(args[1]))); return 0; }
            if (args.Length == 3 && args[0] == "write") { var d = Sample(); Write(args[1], d); WriteText(args[2], Text(d)); return 0; }
            if (args.Length == 3 && args[0] == "write-full") { var d = Full(); Write(args[1], d); WriteText(args[2], Text(d)); return 0; }
            if (args.Length == 3 && args[0] == "time") {
                double[] t = Time(args[1], double.Parse(args[2], System.Globalization.CultureInfo.InvariantCulture));
                Console.WriteLine(string.Format(System.Globalization.CultureInfo.InvariantCulture, "{0:F2} {1:F2}", t[0] * 1e6, t[1] * 1e6));
                return 0;
            }
            if (args.Length == 3 && args[0] == "reserialize") { Write(args[2], Read(args[1])); return 0; }
        } catch (Exception e) {
            Console.Error.WriteLine(e);
            return 1;
        }
        Console.Error.WriteLine("usage: dump IN TXT | write OUT TXT | reserialize IN OUT | write-full OUT TXT | time IN SECONDS");
        return 2;
    }
}
